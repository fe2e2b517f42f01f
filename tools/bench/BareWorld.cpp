/*
 * Times a plain Bullet world in which hand spheres circle through fruit in a walled tray. Run
 * fills a World with tray, fruit and hands, then repeats one order of work: move the hands, step
 * the simulation, and compare the contacts it found with those of the step before. World owns the
 * bodies and the shapes they share.
 */
#include "BareWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

namespace vessen {
namespace {

// The bench's tray and its load, as in the Garden.
constexpr float FruitRadius = 0.05f, FruitMass = 0.2f, FruitSpacing = 0.12f;
constexpr int FruitPerRow = 10;
constexpr float HandRadius = 0.07f, StandingRadius = 0.45f, StirRadius = 0.15f, StirHeight = 0.08f, Aside = 0.18f;
constexpr float TraySide = 1.6f, WallHeight = 4.0f, Thickness = 0.1f;

// A level unit vector: 0 turns point to +Z and a quarter turn to +X.
btVector3 Heading(float turns) {
    const float angle = turns * 2.0f * std::numbers::pi_v<float>;
    return {std::sin(angle), 0.0f, std::cos(angle)};
}

// Members are destroyed from the last to the first, so what the world points to must stay declared
// above it, and the shapes above the bodies.
struct World {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadPhase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadPhase, &solver, &configuration};
    btSphereShape fruitShape{FruitRadius}, handShape{HandRadius};
    btBoxShape floorShape{btVector3(TraySide, Thickness, TraySide) * 0.5f};
    btBoxShape sideShape{btVector3(Thickness, WallHeight, TraySide) * 0.5f};
    btBoxShape endShape{btVector3(TraySide, WallHeight, Thickness) * 0.5f};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<btRigidBody*> hands;
    std::vector<btVector3> handMiddles;
    /// The pairs of hand and fruit that touch, and those that touched in the step before.
    std::vector<std::pair<const void*, const void*>> touching, touched;
    int64_t entered = 0, left = 0;

    World() { world.setGravity({0.0f, -9.81f, 0.0f}); }

    // The bodies are destroyed before the world, which must not be left holding pointers to them.
    ~World() {
        for (const std::unique_ptr<btRigidBody>& body : bodies)
            world.removeRigidBody(body.get());
    }

    // Bullet treats mass 0 as immovable, with no inertia. There is no motion state, so a body's
    // own transform is the only record of its place.
    btRigidBody* Add(btCollisionShape& shape, float mass, const btVector3& position) {
        btVector3 inertia(0.0f, 0.0f, 0.0f);
        if (mass > 0.0f)
            shape.calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, inertia);
        info.m_startWorldTransform.setOrigin(position);
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
        return bodies.back().get();
    }

    void AddTray() {
        // 0.8 - 0.05 = 0.75 puts the walls' outer faces flush with the floor's edge and their
        // inner faces 0.7 from the middle.
        const float half = TraySide * 0.5f - Thickness * 0.5f;
        Add(floorShape, 0.0f, {0.0f, -Thickness * 0.5f, 0.0f});
        Add(sideShape, 0.0f, {-half, WallHeight * 0.5f, 0.0f});
        Add(sideShape, 0.0f, {half, WallHeight * 0.5f, 0.0f});
        Add(endShape, 0.0f, {0.0f, WallHeight * 0.5f, -half});
        Add(endShape, 0.0f, {0.0f, WallHeight * 0.5f, half});
    }

    void AddFruit(int count) {
        // Ten fruit span nine gaps, 1.08 in all, so the grid starts at -0.54 and is centred on the
        // tray.
        const btVector3 corner = btVector3(-0.5f, 0.0f, -0.5f) * (FruitSpacing * (FruitPerRow - 1));
        for (int i = 0; i < count; ++i) {
            const int layer = i / (FruitPerRow * FruitPerRow);
            // Fruit 123 is in layer 1, column 3, row 2. The odd layer's shift makes its cell (3.3,
            // 2, 2.2), which lies at (-0.144, 0.24, -0.276).
            const btVector3 cell = btVector3(static_cast<float>(i % FruitPerRow), static_cast<float>(layer + 1),
                                             static_cast<float>(i / FruitPerRow % FruitPerRow)) +
                                   btVector3(0.3f, 0.0f, 0.2f) * static_cast<float>(layer % 2);
            btRigidBody* fruit = Add(fruitShape, FruitMass, corner + cell * FruitSpacing);
            fruit->setDamping(0.0f, 0.5f);
            // Fruit that fell asleep would drop out of the simulation's work and make later steps
            // cheaper.
            fruit->setActivationState(DISABLE_DEACTIVATION);
        }
    }

    /// In pairs, one pair to a stirrer round the tray.
    void AddHands(int count) {
        // Rounded up, so that an odd last hand gets a stirrer of its own. 52 hands make 26.
        const int stirrers = (count + 1) / 2;
        for (int i = 0; i < count; ++i) {
            const float turns = static_cast<float>(i / 2) / static_cast<float>(stirrers);
            const btVector3 middle = Heading(turns) * StandingRadius + btVector3(0.0f, StirHeight, 0.0f) +
                                     Heading(turns + 0.25f) * (i % 2 == 0 ? Aside : -Aside);
            // Added with mass 0, a hand joins Bullet's static group, so it is paired with fruit
            // but not with the tray or other hands.
            btRigidBody* hand = Add(handShape, 0.0f, middle);
            // Kinematic, so that the code moves it, and without contact response, so that it
            // overlaps fruit without pushing it.
            hand->setCollisionFlags(hand->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT |
                                    btCollisionObject::CF_NO_CONTACT_RESPONSE);
            hand->setActivationState(DISABLE_DEACTIVATION);
            hands.push_back(hand);
            handMiddles.push_back(middle);
        }
        // Room for 64 pairs a hand, so that the lists need no heap within the timed steps unless
        // they outgrow it.
        touching.reserve(static_cast<size_t>(count) * 64);
        touched.reserve(touching.capacity());
    }

    void MoveHands(int step, int stepsPerTurn) {
        // Worked out from the step number alone, so no error builds up. With 144 steps a turn,
        // step 180 is 36 steps round, a quarter turn.
        const btVector3 along = Heading(static_cast<float>(step % stepsPerTurn) / static_cast<float>(stepsPerTurn));
        for (size_t i = 0; i < hands.size(); ++i) {
            btTransform place = btTransform::getIdentity();
            place.setOrigin(handMiddles[i] + along * StirRadius);
            hands[i]->setWorldTransform(place);
        }
    }

    /// What the game's triggers report: each pair that began or ceased to touch.
    void FindTriggers() {
        // The older list arrives already sorted by the last call, as the searches below need.
        // Swapping and clearing keep the capacity of both.
        std::swap(touching, touched);
        touching.clear();
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
            const bool trigger =
                (manifold->getBody0()->getCollisionFlags() | manifold->getBody1()->getCollisionFlags()) &
                btCollisionObject::CF_NO_CONTACT_RESPONSE;
            if (!trigger)
                continue;
            for (int point = 0; point < manifold->getNumContacts(); ++point) {
                // A manifold can exist for bodies that are merely near. Only a contact with no gap
                // counts, and one is enough, so a manifold adds its pair once.
                if (manifold->getContactPoint(point).getDistance() <= 0.0f) {
                    // Ordered by address, so a pair compares equal whichever body the manifold
                    // names first.
                    touching.emplace_back(std::minmax<const void*>(manifold->getBody0(), manifold->getBody1()));
                    break;
                }
            }
        }
        std::ranges::sort(touching);
        for (const auto& pair : touching)
            entered += !std::ranges::binary_search(touched, pair);
        for (const auto& pair : touched)
            left += !std::ranges::binary_search(touching, pair);
    }
};

}

std::vector<double> BareWorld::Run(int warmUpSteps, int measuredSteps) const {
    World world;
    world.AddTray();
    world.AddFruit(Fruit);
    world.AddHands(Hands);
    std::vector<double> seconds;
    seconds.reserve(static_cast<size_t>(measuredSteps));
    for (int step = 0; step < warmUpSteps + measuredSteps; ++step) {
        const auto start = std::chrono::steady_clock::now();
        world.MoveHands(step, StepsPerTurn);
        // With 0 substeps allowed, Bullet takes the whole interval as one step instead of dividing
        // it into fixed ones.
        world.world.stepSimulation(StepSeconds, 0);
        world.FindTriggers();
        const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
        // Warm-up steps do the same work and advance the same circle, but their times are dropped.
        if (step >= warmUpSteps)
            seconds.push_back(taken.count());
    }
    return seconds;
}

}
