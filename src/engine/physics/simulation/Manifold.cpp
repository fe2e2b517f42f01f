/*
 * Finds where two solids touch or may touch during a step, and reduces the candidates to at most
 * four that are followed from step to step. Find puts a concave solid second, takes its pieces
 * near the path and gathers contacts from each. Faces that meet are clipped against each other;
 * elsewhere the nearest point has to do. Replace then picks a set that is deep and well spread,
 * and hands on the former impulses.
 */
#include "engine/physics/simulation/Manifold.h"

#include "engine/physics/simulation/Distance.h"

namespace vessen::inline engine::simulation {
namespace {

/// m: a path that cuts less deep than this only grazes, and is let through. So nothing trips over a seam in a floor.
constexpr float Graze = 0.001f;
/// The cosine within which a facet counts as the one that touches.
constexpr float Facing = 0.99f;

/// Keeps the part of a facet on the side of a plane that `inward` points to.
void Clip(const Facet& facet, const Vector3& point, const Vector3& inward, Facet& kept) {
    // Only signs and ratios of the distances are used, so `inward` need not be of unit length. An
    // edge from 3 inside to 1 outside is cut at 3/4 of its length. A facet of two corners is a
    // line that the loop walks both ways, so the way back must not add the same crossing again.
    kept.Count = 0;
    for (size_t i = 0; i < facet.Count; ++i) {
        const Vector3 &from = facet.Corners[i], &to = facet.Corners[(i + 1) % facet.Count];
        const float fromSide = Dot(from - point, inward), toSide = Dot(to - point, inward);
        if (fromSide >= 0.0f)
            kept.Add(from);
        const bool isWayBack = facet.Count == 2 && i == 1;
        if ((fromSide >= 0.0f) != (toSide >= 0.0f) && !isWayBack)
            kept.Add(from + (to - from) * (fromSide / (fromSide - toSide)));
    }
}

}

void Manifold::Replace(std::span<const Contact> found, const Vector3& origin) {
    constexpr float Distinct = 0.002f, Follows = 0.01f;  // m
    const std::array<Contact, 4> former = Points;
    const size_t formerCount = std::exchange(Count, 0);

    // Spread counts for a contact and height against it, so that those which carry the load are not passed over.
    const auto worth = [&](const Contact& candidate) {
        // The first pick has no neighbours, so the deepest wins. After that, one 0.3 m away at
        // width 0 scores 0.3 and beats one 0.1 m away and 0.01 deep, at 0.14.
        float nearest = Count == 0 ? 0.0f : Infinity;
        for (const Contact& taken : Contacts())
            nearest = std::min(nearest, Distance(taken.OnFirst, candidate.OnFirst));
        // Also rules out the contacts already taken, which lie at distance 0 from themselves.
        return Count > 0 && nearest < Distinct ? -Infinity : nearest - 4.0f * candidate.Width;
    };
    while (Count < std::min(Points.size(), found.size())) {
        const Contact& best = *std::ranges::max_element(found, {}, worth);
        if (worth(best) == -Infinity)
            break;
        Points[Count++] = best;
    }

    // A bit for each former contact whose impulse is handed on, so that no two new ones inherit
    // the same.
    unsigned inherited = 0;
    for (Contact& contact : Contacts())
        for (size_t i = 0; i < formerCount; ++i)
            if (!(inherited >> i & 1) && former[i].Width < Graze && Dot(former[i].Normal, contact.Normal) > 0.9f &&
                Distance(former[i].OnFirst - Origin, contact.OnFirst - origin) < Follows) {
                contact.Impulse = former[i].Impulse;
                inherited |= 1u << i;
                break;
            }
    Origin = origin;
}

std::span<const Contact> ContactFinder::Find(const Solid& first, const Solid& second, const Vector3& motion,
                                             float swing) {
    constexpr auto Concave = Solid::Kind::Concave;
    // Of two concave solids, the larger goes second and is the one split into pieces.
    if (first.Type == Concave && (second.Type != Concave || Length(first.HalfSize) > Length(second.HalfSize))) {
        Find(second, first, -motion, swing);
        for (Contact& contact : found)
            contact = {contact.OnSecond, contact.OnFirst, -contact.Normal, contact.Width};
        return found;
    }

    // The box covers the whole motion, the margin and the swing, so pieces that the first only
    // reaches late in the step are found too.
    found.clear();
    const Bounds reach = Grown(Swept(first.Box(), motion), ContactMargin + swing);
    if (reach.Intersects(second.Box()))
        for (const Solid& piece : second.Pieces(reach, pieces))
            AddContacts(first, piece, motion, swing);
    if (second.Type == Concave)
        DropSeams();
    return found;
}

void ContactFinder::AddContacts(Solid first, const Solid& second, const Vector3& motion, float swing) {
    constexpr int MaxAdvances = 6;
    // The contacts are taken where the path meets the second solid, so that a near miss is not turned aside.
    Gap gap = GapBetween(first, second);
    // The part of the motion already travelled; the first is a copy and can be moved along.
    float share = 0.0f;
    for (int advance = 0; advance < MaxAdvances && gap.Width > -Graze * 0.5f; ++advance) {
        const float closing = -Dot(motion, gap.Normal);
        // Ends the advance when the rest of the motion would cut no deeper than a graze.
        if (closing * (1.0f - share) <= gap.Width + Graze)
            break;
        // Goes 1 mm into the second. A width of 0.05 with 0.1 closing gives 0.051 / 0.1 = 0.51 of
        // the motion and leaves a width of about -0.001, which ends the loop.
        const float further = (gap.Width + Graze) / closing;
        share += further;
        first.Position += motion * further;
        gap = GapBetween(first, second);
    }
    const auto closingAlong = [&](const Vector3& normal) { return std::max(-Dot(motion, normal), 0.0f); };
    const auto isOutOfReach = [&](float width, const Vector3& normal) {
        return width - closingAlong(normal) * (1.0f - share) > ContactMargin + swing;
    };
    if (isOutOfReach(gap.Width, gap.Normal))
        return;

    const auto before = std::ssize(found);
    if (first.Type != Solid::Kind::Sphere && second.Type != Solid::Kind::Sphere)
        AddFacetContacts(first, second, gap.Normal);
    // Where edges or corners meet, the facets yield nothing as deep as the measured gap, so the
    // gap itself becomes a contact.
    if (std::none_of(found.begin() + before, found.end(),
                     [&](const Contact& contact) { return contact.Width < gap.Width + Graze; }))
        found.push_back({gap.Point + gap.Normal * gap.Width, gap.Point, gap.Normal, gap.Width});

    found.erase(std::remove_if(found.begin() + before, found.end(),
                               [&](const Contact& contact) { return isOutOfReach(contact.Width, contact.Normal); }),
                found.end());
    // Takes the contacts back to the start of the step, where the first really is. In the example
    // above, -0.001 + 0.1 * 0.51 restores the width of 0.05.
    for (Contact& contact : std::span(found).subspan(before)) {
        contact.OnFirst -= motion * share;
        contact.Width += closingAlong(contact.Normal) * share;
    }
}

void ContactFinder::AddFacetContacts(const Solid& first, const Solid& second, const Vector3& normal) {
    first.FacetTowards(-normal, firstFacet);
    second.FacetTowards(normal, secondFacet);
    const float firstFacing = -Dot(firstFacet.Normal, normal), secondFacing = Dot(secondFacet.Normal, normal);
    // With neither facet within about 8 degrees of the normal, an edge or a corner touches and
    // there is no face to clip against.
    if (std::max(firstFacing, secondFacing) < Facing)
        return;
    // A near tie goes to the second, so that rounding doesn't switch the base from step to step.
    const bool onFirst = firstFacing > secondFacing + 1e-4f;
    const Facet& base = onFirst ? firstFacet : secondFacet;
    Facet *resting = onFirst ? &secondFacet : &firstFacet, *spare = &clipped;

    for (size_t i = 0; i < base.Count; ++i) {
        const Vector3& corner = base.Corners[i];
        const Vector3 across = Cross(base.Normal, base.Corners[(i + 1) % base.Count] - corner);
        const Vector3& opposite = base.Corners[(i + 1 + base.Count / 2) % base.Count];
        // The sign is taken from a corner across the facet, so the planes point inward whichever
        // way the corners wind.
        Clip(*resting, corner, across * Sign(Dot(across, opposite - corner)), *spare);
        // Each result is the input of the next cut. Only the other facet and the spare are written
        // to, so the base stays whole.
        std::swap(resting, spare);
    }
    for (const Vector3& point : resting->Points()) {
        // The height over the base's plane, negative below it, where the solids overlap.
        const float width = Dot(point - base.Corners[0], base.Normal);
        const Vector3 below = point - base.Normal * width;
        found.push_back(onFirst ? Contact{below, point, -base.Normal, width}
                                : Contact{point, below, base.Normal, width});
    }
}

void ContactFinder::DropSeams() {
    if (found.empty())
        return;
    // An edge that lies flush with the surface that is nearest belongs to that surface, and is no obstacle of its own.
    const Contact nearest = *std::ranges::min_element(found, {}, &Contact::Width);
    // Drops contacts whose normal differs from the nearest one's though their point lies within
    // 0.1 mm of its plane. An edge between two flat floor triangles goes, while a step 1 cm higher
    // stays. The nearest is a copy because erasing moves the elements.
    std::erase_if(found, [&](const Contact& contact) {
        return Dot(contact.Normal, nearest.Normal) < 0.9999f &&
               std::abs(Dot(contact.OnSecond - nearest.OnSecond, nearest.Normal)) < Graze * 0.1f;
    });
}

}
