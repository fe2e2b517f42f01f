#include "engine/physics/simulation/Solver.h"

#include "engine/physics/Joint.h"
#include "engine/physics/simulation/BulletMath.h"
#include "engine/physics/simulation/JointRows.h"

#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace vessen::inline engine::simulation {
namespace {

// An upper bound on the passes, since the residual threshold set in the constructor can end them
// sooner.
constexpr int Iterations = 12;
constexpr float Slop = 0.0002f;           ///< m that resting things sink into each other
constexpr float Recovery = 0.4f;          ///< the share of an overlap that one step undoes
constexpr float Settled = 2e-4f;          ///< m/s: a pass that changes no more than this is the last
constexpr float LeastBounceSpeed = 0.5f;  ///< m/s

// Feeds rows prepared by a joint to Bullet, one constraint row for each.
class RowConstraint final : public btTypedConstraint {
public:
    RowConstraint(btRigidBody& own, btRigidBody& connected, const JointRows& rows)
        : btTypedConstraint(D6_CONSTRAINT_TYPE, own, connected), rows(rows) {}

    int Rows() const { return static_cast<int>(rows.Rows().size()); }
    void getInfo1(btConstraintInfo1* info) override { *info = {Rows(), 0}; }

    // Bullet keeps the rows in flat arrays whose starts lie rowskip numbers apart, so row 2 begins
    // at 2 * rowskip. The linear part is negated for the connected body, but ConnectedAngular is
    // passed on as it is and must already carry its sign.
    void getInfo2(btConstraintInfo2* info) override {
        int at = 0;
        for (const JointRows::Row& row : rows.Rows()) {
            for (int axis = 0; axis < 3; ++axis) {
                info->m_J1linearAxis[at + axis] = row.Linear[axis];
                info->m_J2linearAxis[at + axis] = -row.Linear[axis];
                info->m_J1angularAxis[at + axis] = row.OwnAngular[axis];
                info->m_J2angularAxis[at + axis] = row.ConnectedAngular[axis];
            }
            info->m_constraintError[at] = row.Wanted;
            info->m_lowerLimit[at] = row.LeastImpulse;
            info->m_upperLimit[at] = row.MostImpulse;
            at += info->rowskip;
        }
    }

    // Bullet declares these two as pure virtual, so they must exist; the rows take no parameters
    // from outside.
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0.0f; }

private:
    // A copy, because the rows that AddJoint builds are gone when it returns, before the solver
    // asks for them.
    JointRows rows;
};

/// Bullet's solver sizes several of its pools to a step's exact need, so that each new largest island would take a new
/// block from the heap. Made room for beforehand, with as much again to spare, they stop growing after the first steps.
class PooledSolver final : public btSequentialImpulseConstraintSolver {
public:
    // Must run before solveGroup, which sizes these pools itself. The extra body is the fixed one
    // that Bullet adds to stand for whatever cannot move.
    void MakeRoom(int bodies, int contactPoints, int jointRows, int joints) {
        constexpr int FrictionDirections = 2;
        Grow(m_tmpSolverBodyPool, bodies + 1);
        Grow(m_tmpSolverContactConstraintPool, contactPoints);
        // With two directions of friction, this one is sized for both.
        Grow(m_orderTmpConstraintPool, contactPoints * FrictionDirections);
        Grow(m_tmpSolverContactFrictionConstraintPool, contactPoints * FrictionDirections);
        Grow(m_orderFrictionConstraintPool, contactPoints * FrictionDirections);
        Grow(m_tmpSolverNonContactConstraintPool, jointRows);
        Grow(m_orderNonContactConstraintPool, jointRows);
        Grow(m_tmpConstraintSizesPool, joints);
    }

private:
    template <class T>
    static void Grow(btAlignedObjectArray<T>& pool, int needed) {
        // A need of 100 with room for 80 reserves 200, so later needs up to 200 allocate nothing.
        if (pool.capacity() < needed)
            pool.reserve(2 * needed);
    }
};

/// Brakes rolling and spinning in proportion to the load, which is what lets a ball come to rest.
void ResistRolling(Body& first, Body& second, const Manifold& manifold) {
    // Solve calls this before it replaces the manifold's impulse, so the load is the one stored
    // from earlier.
    const float load = Length(manifold.Impulse);
    const Vector3 spin = first.Spin - second.Spin, axis = Normalized(spin);
    // The change in relative spin about the axis for a unit of angular impulse. It is zero when
    // neither body can turn about it or there is no relative spin, and the division below must
    // then be avoided.
    const float yield = Dot(axis, (first.InverseInertia + second.InverseInertia) * axis);
    if (yield <= 0.0f)
        return;
    // The second bound is the impulse that just stops the spin, so the brake cannot reverse it.
    // With load 2, resistance 0.01, spin 3 and yield 100 the bounds are 0.02 and 0.03; the smaller
    // takes away 2 and leaves 1.
    const Vector3 brake = axis * std::min(load * manifold.Surface.RollingResistance, Length(spin) / yield);
    first.Spin -= first.InverseInertia * brake;
    second.Spin += second.InverseInertia * brake;
}

// A body that is not free sets no limit, so the other one decides. Owner is read only for free
// bodies, as scenery has none.
float DepenetrationSpeed(const Body& body) {
    return body.IsFree ? body.Owner->MaxDepenetrationVelocity() : Infinity;
}

}

struct Solver::Workbench {
    PooledSolver Bullet;
    btContactSolverInfo Settings;
    // Shared by all bodies that are neither free nor moving to a target. It is not put into
    // BodyList.
    btRigidBody Ground{0.0f, nullptr, nullptr};
    /// Pools that only grow.
    std::vector<std::unique_ptr<btRigidBody>> StandIns;
    std::vector<btPersistentManifold> Manifolds;

    // During a solve, Bodies, BodyList and the used part of StandIns run in parallel, with
    // Body::Slot as the index.
    std::vector<Body*> Bodies;
    std::vector<RowConstraint> Joints;
    std::vector<btCollisionObject*> BodyList;
    std::vector<btPersistentManifold*> ManifoldList;
    std::vector<btTypedConstraint*> JointList;

    btRigidBody& StandInFor(Body& body);
    void AddContacts(const Link& link);
    void AddJoint(const Link& link);
    void ReadBodies();
};

btRigidBody& Solver::Workbench::StandInFor(Body& body) {
    if (!body.IsFree && !body.Target)
        return Ground;
    if (body.Slot >= 0)
        return *StandIns[body.Slot];
    body.Slot = static_cast<int>(Bodies.size());
    Bodies.push_back(&body);
    if (StandIns.size() < Bodies.size())
        StandIns.push_back(std::make_unique<btRigidBody>(0.0f, nullptr, nullptr));

    btRigidBody& standIn = *StandIns[body.Slot];
    const auto [axes, inverseInertia] = body.IsFree ? body.InverseInertiaAxes() : std::pair<Quaternion, Vector3>();
    const float mass = body.IsFree ? body.Owner->Mass() : 0.0f;
    // Must come first: it also writes the inverse inertia and the static flag, which the calls
    // below replace.
    standIn.setMassProps(mass, btVector3(0, 0, 0));
    // Gives 1 on axes where the body can move and 0 where its inverse mass is zero, which holds it
    // there.
    standIn.setLinearFactor(ToBullet(glm::sign(body.InverseMass)));
    standIn.setInvInertiaDiagLocal(ToBullet(inverseInertia));
    standIn.setCollisionFlags(body.IsFree ? 0 : btCollisionObject::CF_KINEMATIC_OBJECT);
    // Without flags, Bullet adds no gyroscopic torque of its own.
    standIn.setFlags(0);
    standIn.setWorldArrayIndex(body.Slot);
    standIn.setWorldTransform(btTransform(ToBullet(axes), ToBullet(body.Center())));
    // Builds the world inertia from the rotation and the diagonal, so both must have been set
    // before.
    standIn.updateInertiaTensor();
    standIn.setLinearVelocity(ToBullet(body.Velocity));
    standIn.setAngularVelocity(ToBullet(body.Spin));
    BodyList.push_back(&standIn);
    return standIn;
}

// Takes manifolds in the order of the contact links, skipping joints: for contact, joint, contact
// these are numbers 0 and 1. Solve relies on this order when it reads the impulses back.
void Solver::Workbench::AddContacts(const Link& link) {
    btPersistentManifold& manifold = Manifolds[ManifoldList.size()];
    ManifoldList.push_back(&manifold);
    manifold.setBodies(&StandInFor(*link.First), &StandInFor(*link.Second));
    // Keeps Bullet from leaving out a contact because its gap is too wide.
    manifold.setContactProcessingThreshold(BT_LARGE_FLOAT);
    manifold.setNumContacts(static_cast<int>(link.Contacts->Count));
    // Caps the overlap so that the recovered share stays within the lower speed limit. At 1 m/s
    // and a step of 0.02 s the cap is 0.05 m beyond the slop; 0.4 of that is 0.02 m, which is 1
    // m/s over the step.
    const float deepest = -Slop - std::min(DepenetrationSpeed(*link.First), DepenetrationSpeed(*link.Second)) *
                                      Settings.m_timeStep / Recovery;
    int index = 0;
    for (const Contact& contact : link.Contacts->Contacts()) {
        btManifoldPoint& point = manifold.getContactPoint(index++);
        point = btManifoldPoint(ToBullet(contact.OnFirst), ToBullet(contact.OnSecond), ToBullet(contact.Normal),
                                std::max(contact.Width, deepest));
        // The constructor fills only the local points, while the solver reads the world ones.
        point.m_positionWorldOnA = point.m_localPointA;
        point.m_positionWorldOnB = point.m_localPointB;
        point.m_combinedFriction = link.Contacts->Surface.Friction;
        // The starting guess for warm starting, which lets a resting stack begin close to its
        // answer.
        point.m_appliedImpulse = contact.Impulse;
    }
}

void Solver::Workbench::AddJoint(const Link& link) {
    JointRows rows(*link.First, *link.Second, Settings.m_timeStep);
    link.Tie->AddRows(rows);
    JointList.push_back(&Joints.emplace_back(StandInFor(*link.First), StandInFor(*link.Second), rows));
}

void Solver::Workbench::ReadBodies() {
    for (Body* body : Bodies) {
        // The slot is given back even for bodies skipped below, or the next solve would take it
        // for a valid index.
        const btRigidBody& solved = *StandIns[std::exchange(body->Slot, -1)];
        const Vector3 velocity = FromBullet(solved.getLinearVelocity()), spin = FromBullet(solved.getAngularVelocity());
        const Vector3 center = FromBullet(solved.getWorldTransform().getOrigin());
        // Bodies that are not free follow their target instead. A result that is not finite is
        // dropped, which leaves the body as it was before the solve.
        if (!body->IsFree || !IsFinite(velocity + spin + center))
            continue;
        body->Velocity = velocity;
        body->Spin = spin;
        // Bullet's solver does not advance bodies by their velocity, so the centre differs only
        // where an overlap was pushed apart. Otherwise the pose is left exactly as it was, without
        // rounding from the conversion.
        if (center != body->Center()) {
            body->Pose.Rotation =
                glm::normalize(FromBullet(solved.getOrientation()) * glm::conjugate(body->InertiaRotation));
            // Needs the new rotation, because the pose's origin is found by going back from the
            // centre of mass.
            body->Pose.Position = center - body->Pose.Rotation * body->LocalCenter;
        }
    }
}

Solver::Solver() : bench(std::make_unique<Workbench>()) {
    btContactSolverInfo& settings = bench->Settings;
    settings.m_numIterations = Iterations;
    settings.m_solverMode = SOLVER_USE_WARMSTARTING | SOLVER_USE_2_FRICTION_DIRECTIONS;
    settings.m_warmstartingFactor = 1.0f;
    settings.m_linearSlop = Slop;
    // Bullet compares squared residuals, hence the square: 2e-4 becomes 4e-8.
    settings.m_leastSquaresResidualThreshold = Settled * Settled;
    // Every overlap is undone by moving, never by speed, so nothing is flung out of what it was put into.
    settings.m_splitImpulsePenetrationThreshold = 0.0f;
    // Lets the push turn bodies in full, where Bullet's default applies only a tenth.
    settings.m_splitImpulseTurnErp = 1.0f;
    settings.m_erp2 = Recovery;
}

// Defined here because the header only declares Workbench, and unique_ptr needs the full type to
// delete it.
Solver::~Solver() = default;

void Solver::Solve(std::span<const Link> links, float seconds) {
    if (links.empty())
        return;
    Workbench& b = *bench;
    // Set first, since AddContacts and AddJoint both read it.
    b.Settings.m_timeStep = seconds;
    b.Bodies.clear();
    b.Joints.clear();
    b.BodyList.clear();
    b.ManifoldList.clear();
    b.JointList.clear();
    // Neither list may move once it is pointed into.
    b.Joints.reserve(std::ranges::count(links, nullptr, &Link::Contacts));
    // The lists only grow, with room to spare, as Bullet's pools do.
    if (b.ManifoldList.capacity() < links.size()) {
        b.ManifoldList.reserve(links.size() * 2);
        b.JointList.reserve(links.size() * 2);
        // A link brings in at most two bodies, so this is twice the greatest need: 100 links
        // reserve 400.
        b.Bodies.reserve(links.size() * 4);
        b.BodyList.reserve(links.size() * 4);
    }
    // Sized before any manifold is handed out, as ManifoldList holds pointers into it.
    if (b.Manifolds.size() < links.size())
        b.Manifolds.resize(links.size() * 2);

    for (const Link& link : links)
        if (link.Contacts)
            ResistRolling(*link.First, *link.Second, *link.Contacts);
    for (const Link& link : links)
        link.Contacts ? b.AddContacts(link) : b.AddJoint(link);
    int contactPoints = 0, jointRows = 0;
    for (const btPersistentManifold* manifold : b.ManifoldList)
        contactPoints += manifold->getNumContacts();
    for (RowConstraint& joint : b.Joints)
        jointRows += joint.Rows();
    b.Bullet.MakeRoom(static_cast<int>(b.BodyList.size()), contactPoints, jointRows,
                      static_cast<int>(b.JointList.size()));
    b.Bullet.solveGroup(b.BodyList.data(), static_cast<int>(b.BodyList.size()), b.ManifoldList.data(),
                        static_cast<int>(b.ManifoldList.size()), b.JointList.data(),
                        static_cast<int>(b.JointList.size()), b.Settings, nullptr, nullptr);
    b.ReadBodies();

    // Advances on contact links only, in step with the order in which AddContacts took the
    // manifolds.
    auto solved = b.Manifolds.begin();
    for (const Link& link : links) {
        if (!link.Contacts)
            continue;
        link.Contacts->Impulse = {};
        int index = 0;
        for (Contact& contact : link.Contacts->Contacts()) {
            const float impulse = solved->getContactPoint(index++).m_appliedImpulse;
            // A bad value must not become the starting guess of the next solve.
            contact.Impulse = std::isfinite(impulse) ? impulse : 0.0f;
            link.Contacts->Impulse += contact.Normal * contact.Impulse;
        }
        ++solved;
    }
}

// Needs a link with contacts that has been solved. Without any impulse the normal is zero, so the
// speed is zero too and nothing happens.
void Solver::Bounce(const Link& link) {
    Manifold& manifold = *link.Contacts;
    const Vector3 normal = Normalized(manifold.Impulse);
    const float speed = -Dot(manifold.Approach, normal);
    if (manifold.Surface.Bounciness <= 0.0f || speed < LeastBounceSpeed)
        return;
    Vector3 point;
    float load = 0.0f;
    for (const Contact& contact : manifold.Contacts()) {
        // Averages the contact points by their load: impulses of 3 at x = 0 and 1 at x = 4 put the
        // point at x = 1.
        point += contact.OnSecond * contact.Impulse;
        load += contact.Impulse;
    }
    point /= load;
    // The change in relative speed along the normal for a unit of impulse at the point, from both
    // the shift and the turn of each body.
    float yield = 0.0f;
    for (const Body* body : {link.First, link.Second}) {
        const Vector3 turn = Cross(point - body->Center(), normal);
        yield += Dot(normal, body->InverseMass * normal) + Dot(turn, body->InverseInertia * turn);
    }
    // Only what is missing is added: meeting at 4 m/s with bounciness 0.5 calls for 2 m/s, and if
    // the bodies already part at 0.5 m/s, 1.5 is lacking. A pair that parts faster is not slowed.
    const float lacking = speed * manifold.Surface.Bounciness -
                          Dot(link.First->VelocityAt(point) - link.Second->VelocityAt(point), normal);
    if (lacking <= 0.0f || yield <= 0.0f)
        return;
    const Vector3 impulse = normal * (lacking / yield);
    link.First->ApplyImpulse(impulse, point);
    link.Second->ApplyImpulse(-impulse, point);
    // Only the total grows; the impulses of the single contacts, which seed the next solve, leave
    // the bounce out.
    manifold.Impulse += impulse;
}

}
