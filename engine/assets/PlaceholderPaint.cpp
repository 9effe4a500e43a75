/*
 * Paints simple pictures onto a Canvas: PaintLook picks a painter from the look's shape, the
 * painter layers fills back to front, and Canvas::ToSprite packs the result into pixels. Shapes
 * are signed distance functions, negative inside and positive outside, so max intersects two of
 * them, min joins them and a negated one cuts a hole. Later fills cover earlier ones, so painters
 * lay a dark, grown silhouette first, then the body, then details. Most painters use fixed
 * coordinates on a 128-unit square; Landscape, Wheel, Title and the panel, disc and tile shapes
 * follow the canvas size.
 */
#include "engine/assets/PlaceholderPaint.h"

#include <array>
#include <limits>

namespace engine::placeholder {

namespace {

using Shape = PlaceholderLook::Shape;
using Form = PlaceholderLook::Form;
using Ears = PlaceholderLook::Ears;
using Mark = PlaceholderLook::Mark;
// Bits of look.features, tested with & in Creature, so a look can combine several. Horns is a pair
// at the sides of the head, Horn a single one in the middle.
constexpr uint32_t Horns = PlaceholderLook::Horns, Horn = PlaceholderLook::Horn, Wings = PlaceholderLook::Wings,
                   Legs = PlaceholderLook::Legs, Claws = PlaceholderLook::Claws, Snout = PlaceholderLook::Snout,
                   Beak = PlaceholderLook::Beak, Tusks = PlaceholderLook::Tusks, Tail = PlaceholderLook::Tail,
                   Tentacles = PlaceholderLook::Tentacles, Spots = PlaceholderLook::Spots,
                   Stripes = PlaceholderLook::Stripes, Club = PlaceholderLook::Club, Fins = PlaceholderLook::Fins;

// A point in canvas units, with y growing downwards, so "up" in a painter means a smaller y.
struct P {
    float x, y;
};

// Distance to a thick line with round ends. The point is projected onto a-b and t is clamped to
// the segment, so beyond an end the distance is taken from that end. With a = (0,0), b = (10,0), r
// = 2, the point (13,4) projects to 1.3, clamps to 1, and gives 5 - 2 = 3. When a equals b, t
// stays 0 and the shape is a circle.
float SegmentSdf(float x, float y, P a, P b, float r) {
    float px = x - a.x, py = y - a.y, ex = b.x - a.x, ey = b.y - a.y;
    float len2 = ex * ex + ey * ey;
    float t = len2 > 0 ? std::clamp((px * ex + py * ey) / len2, 0.0f, 1.0f) : 0.0f;
    float dx = px - ex * t, dy = py - ey * t;
    return std::sqrt(dx * dx + dy * dy) - r;
}

// Signed distance to a closed polygon (any winding, may be concave).
float PolygonSdf(float x, float y, const std::vector<P>& v) {
    // Squared distances are compared in the loop and one root is taken at the end. With no
    // vertices the loop does not run and the result is a huge positive number, that is, outside.
    float d = std::numeric_limits<float>::max();
    // The sign starts as outside and flips at each edge that crosses the horizontal line through
    // the point on one side of it; an odd number of flips means inside.
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        float wx = x - v[i].x, wy = y - v[i].y;
        float len2 = ex * ex + ey * ey;
        float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
        float bx = wx - ex * t, by = wy - ey * t;
        d = std::min(d, bx * bx + by * by);
        // One height test includes its end and the other excludes it, so a vertex exactly level
        // with the point is counted for one of its two edges and not twice. c3 tells on which side
        // of the edge the point lies; both edge directions are accepted, which makes the winding
        // irrelevant.
        bool c1 = y >= v[i].y, c2 = y < v[j].y, c3 = ex * wy > ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Subtracting grow from the distance moves the outline outwards with rounded corners: with grow 4,
// a point 3 units outside gets -1 and is filled. The bounds passed to Fill have to widen by the
// same grow, or the added rim would fall outside them.
void FillPolygon(Canvas& cv, Rgb c, const std::vector<P>& v, float grow = 0, float alpha = 1) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto p : v) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    cv.Fill(c, [&](float x, float y) { return PolygonSdf(x, y, v) - grow; }, alpha, x0 - grow, y0 - grow, x1 + grow, y1 + grow);
}

// The bounds are the box round both ends padded by r, because the round caps reach r beyond each
// end.
void FillSegment(Canvas& cv, Rgb c, P a, P b, float r, float alpha = 1) {
    cv.Fill(c, [&](float x, float y) { return SegmentSdf(x, y, a, b, r); }, alpha, std::min(a.x, b.x) - r,
            std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r);
}

// A polygon filled with a dark outline around it.
void Outlined(Canvas& cv, Rgb fill, const std::vector<P>& v, float outline = 4) {
    // The grown dark copy goes first; the fill then covers its middle and leaves a rim as wide as
    // outline.
    FillPolygon(cv, Shade(fill, 0.4f), v, outline);
    FillPolygon(cv, fill, v);
}

// Gives 2 * points vertices, even ones on the outer radius and odd ones on the inner. The angle
// starts at -90 degrees, which is straight up with y downwards, and steps by 180 / points degrees:
// 36 for a five-pointed star. turn is an extra rotation in radians.
std::vector<P> StarPoints(float cx, float cy, float outer, float inner, int points = 5, float turn = 0) {
    std::vector<P> v;
    for (int i = 0; i < points * 2; ++i) {
        float r = i % 2 == 0 ? outer : inner;
        float a = -1.5707963f + turn + static_cast<float>(i) * 3.14159265f / static_cast<float>(points);
        v.push_back({cx + std::cos(a) * r, cy + std::sin(a) * r});
    }
    return v;
}

// Draws one emblem in a single colour about (cx, cy). size is roughly the reach from the centre,
// so an emblem spans about twice size, and every measure scales with it. None draws nothing, which
// lets callers pass a look's mark unchecked.
void PaintMark(Canvas& cv, Mark mark, float cx, float cy, float size, Rgb c) {
    switch (mark) {
        case Mark::None: break;
        case Mark::Star: FillPolygon(cv, c, StarPoints(cx, cy, size, size * 0.45f)); break;
        case Mark::Shield:
            FillPolygon(cv, c, {{cx - size * 0.8f, cy - size * 0.8f}, {cx + size * 0.8f, cy - size * 0.8f},
                                {cx + size * 0.8f, cy}, {cx, cy + size}, {cx - size * 0.8f, cy}});
            break;
        case Mark::Sword:
            FillSegment(cv, c, {cx, cy - size}, {cx, cy + size * 0.5f}, size * 0.16f);
            FillSegment(cv, c, {cx - size * 0.5f, cy + size * 0.35f}, {cx + size * 0.5f, cy + size * 0.35f}, size * 0.14f);
            FillSegment(cv, c, {cx, cy + size * 0.5f}, {cx, cy + size}, size * 0.12f);
            break;
        case Mark::Plus:
            FillSegment(cv, c, {cx - size * 0.7f, cy}, {cx + size * 0.7f, cy}, size * 0.22f);
            FillSegment(cv, c, {cx, cy - size * 0.7f}, {cx, cy + size * 0.7f}, size * 0.22f);
            break;
        case Mark::Arrow:  // flying up-right
            FillSegment(cv, c, {cx - size * 0.75f, cy + size * 0.75f}, {cx + size * 0.45f, cy - size * 0.45f}, size * 0.1f);
            FillPolygon(cv, c, {{cx + size * 0.8f, cy - size * 0.8f}, {cx + size * 0.05f, cy - size * 0.55f},
                                {cx + size * 0.55f, cy - size * 0.05f}});
            FillSegment(cv, c, {cx - size * 0.75f, cy + size * 0.75f}, {cx - size * 0.75f, cy + size * 0.35f}, size * 0.09f);
            FillSegment(cv, c, {cx - size * 0.75f, cy + size * 0.75f}, {cx - size * 0.35f, cy + size * 0.75f}, size * 0.09f);
            break;
        case Mark::Bullet:
            FillRoundRect(cv, c, cx - size * 0.32f, cy - size * 0.2f, cx + size * 0.32f, cy + size * 0.9f, size * 0.08f);
            FillEllipse(cv, c, cx, cy - size * 0.2f, size * 0.32f, size * 0.7f);
            break;
        case Mark::Bolt:
            FillPolygon(cv, c, {{cx + size * 0.15f, cy - size}, {cx - size * 0.6f, cy + size * 0.15f}, {cx - size * 0.05f, cy + size * 0.15f},
                                {cx - size * 0.2f, cy + size}, {cx + size * 0.6f, cy - size * 0.2f}, {cx + size * 0.05f, cy - size * 0.2f}});
            break;
        case Mark::Quake:  // a cracked ground with a fist of rock above
            FillRoundRect(cv, c, cx - size, cy + size * 0.35f, cx + size, cy + size * 0.75f, size * 0.08f);
            FillPolygon(cv, c, {{cx - size * 0.5f, cy - size * 0.9f}, {cx + size * 0.5f, cy - size * 0.9f}, {cx + size * 0.3f, cy + size * 0.1f},
                                {cx - size * 0.3f, cy + size * 0.1f}});
            break;
        case Mark::Boomerang:
            FillSegment(cv, c, {cx - size * 0.8f, cy + size * 0.6f}, {cx, cy - size * 0.6f}, size * 0.22f);
            FillSegment(cv, c, {cx, cy - size * 0.6f}, {cx + size * 0.8f, cy + size * 0.6f}, size * 0.22f);
            break;
        case Mark::Snowflake:
            // Three strokes through the centre at 0, 60 and 120 degrees give six arms, since each
            // stroke reaches both ways.
            for (int i = 0; i < 3; ++i) {
                const float a = static_cast<float>(i) * 1.0471976f;
                const float dx = std::sin(a) * size, dy = std::cos(a) * size;
                FillSegment(cv, c, {cx - dx, cy - dy}, {cx + dx, cy + dy}, size * 0.1f);
            }
            FillEllipse(cv, c, cx, cy, size * 0.22f, size * 0.22f);
            break;
        case Mark::Beam:
            FillSegment(cv, c, {cx - size, cy + size * 0.55f}, {cx + size, cy - size * 0.55f}, size * 0.2f);
            FillEllipse(cv, c, cx - size * 0.8f, cy + size * 0.45f, size * 0.32f, size * 0.32f);
            break;
        case Mark::Orb:
            FillEllipse(cv, c, cx, cy, size * 0.62f, size * 0.62f);
            // The halo has the same colour at 0.35 alpha and a larger radius, so it shows only
            // outside the solid core.
            FillEllipse(cv, c, cx, cy, size * 0.95f, size * 0.95f, 0.35f);
            break;
        case Mark::Flame:
            FillPolygon(cv, c, {{cx, cy - size}, {cx + size * 0.35f, cy - size * 0.35f}, {cx + size * 0.65f, cy + size * 0.2f},
                                {cx + size * 0.45f, cy + size * 0.8f}, {cx - size * 0.45f, cy + size * 0.8f}, {cx - size * 0.65f, cy + size * 0.2f},
                                {cx - size * 0.1f, cy - size * 0.2f}});
            break;
        case Mark::Claw:  // three slashes
            for (int i = -1; i <= 1; ++i) {
                const float o = static_cast<float>(i) * size * 0.45f;
                FillSegment(cv, c, {cx + o - size * 0.45f, cy + size * 0.8f}, {cx + o + size * 0.45f, cy - size * 0.8f}, size * 0.11f);
            }
            break;
        case Mark::Needle:
            for (int i = -1; i <= 1; ++i) {
                const float o = static_cast<float>(i) * size * 0.5f;
                FillPolygon(cv, c, {{cx + o, cy - size}, {cx + o + size * 0.15f, cy + size * 0.8f}, {cx + o - size * 0.15f, cy + size * 0.8f}});
            }
            break;
        case Mark::Wind:  // three curls of air
            for (int i = 0; i < 3; ++i) {
                const float y = cy + (static_cast<float>(i) - 1) * size * 0.55f;
                const float len = size * (i == 1 ? 0.9f : 0.65f);
                FillSegment(cv, c, {cx - len, y}, {cx + len * 0.6f, y}, size * 0.1f);
                FillEllipse(cv, c, cx + len * 0.6f, y - size * 0.12f, size * 0.16f, size * 0.16f);
            }
            break;
        case Mark::Drop:
            FillEllipse(cv, c, cx, cy + size * 0.3f, size * 0.6f, size * 0.6f);
            FillPolygon(cv, c, {{cx, cy - size}, {cx + size * 0.55f, cy + size * 0.15f}, {cx - size * 0.55f, cy + size * 0.15f}});
            break;
        case Mark::Sun:
            FillPolygon(cv, c, StarPoints(cx, cy, size, size * 0.62f, 10));
            FillEllipse(cv, c, cx, cy, size * 0.55f, size * 0.55f);
            break;
        case Mark::Fist:
            FillRoundRect(cv, c, cx - size * 0.7f, cy - size * 0.55f, cx + size * 0.7f, cy + size * 0.45f, size * 0.25f);
            FillRoundRect(cv, c, cx - size * 0.4f, cy + size * 0.3f, cx + size * 0.4f, cy + size * 0.95f, size * 0.1f);
            break;
        case Mark::Burst:
            FillPolygon(cv, c, StarPoints(cx, cy, size, size * 0.38f, 8));
            break;
        case Mark::Check:
            FillSegment(cv, c, {cx - size * 0.7f, cy}, {cx - size * 0.2f, cy + size * 0.55f}, size * 0.17f);
            FillSegment(cv, c, {cx - size * 0.2f, cy + size * 0.55f}, {cx + size * 0.75f, cy - size * 0.6f}, size * 0.17f);
            break;
    }
}

void Highlight(Canvas& cv, float cx, float cy, float rx, float ry) { FillEllipse(cv, {1, 1, 1}, cx, cy, rx, ry, 0.45f); }

// A padlock on its own: the screens lay it over a veil of the locked box's size, so it keeps its
// proportions however wide the box is.
void Padlock(Canvas& cv, Rgb c) {
    // A ring of radius 24 and half thickness 8 about (64, 50), cut off below y = 62. The cut end
    // is hidden by the lock's body, whose dark edge starts at y = 56, so the body has to be drawn
    // after it. grow widens the ring both ways for the dark outline.
    auto shackle = [](float x, float y, float grow) {
        return std::max(std::abs(std::hypot(x - 64, y - 50) - 24) - 8 - grow, y - 62 - grow);
    };
    const Rgb dark = Shade(c, 0.35f);
    cv.FillAll(dark, [&](float x, float y) { return shackle(x, y, 4); });
    cv.FillAll(c, [&](float x, float y) { return shackle(x, y, 0); });
    FillRoundRect(cv, dark, 22, 56, 106, 120, 14);
    FillRoundRect(cv, c, 26, 60, 102, 116, 11);
    FillRoundRect(cv, Tint(c, 0.5f), 32, 64, 96, 74, 5, 0.7f);
    FillEllipse(cv, dark, 64, 84, 9, 9);
    FillRoundRect(cv, dark, 60, 86, 68, 104, 3);
}

// The three combat types (shield, sword, plus) round a ring.
void Counter(Canvas& cv) {
    // The ring has radius 38 about (64, 66) and the badges below sit on it: (64, 28) is exactly 38
    // above the centre, and (97, 85) is about 38.1 away. Moving one means moving the other. The
    // colours are fixed here, so the look's base colour has no effect on this shape.
    auto ring = [](float x, float y) { return std::abs(std::hypot(x - 64, y - 66) - 38) - 4; };
    cv.FillAll({0.85f, 0.85f, 0.9f}, ring);
    const struct {
        float x, y;
        uint32_t colour;
        Mark mark;
    } badges[3] = {{64, 28, 0x3A78D8, Mark::Shield}, {97, 85, 0xD8402E, Mark::Sword}, {31, 85, 0x4CAF50, Mark::Plus}};
    for (const auto& b : badges) {
        const Rgb c = FromHex(b.colour);
        FillEllipse(cv, Shade(c, 0.5f), b.x, b.y, 24, 24);
        FillEllipse(cv, c, b.x, b.y, 20, 20);
        PaintMark(cv, b.mark, b.x, b.y, 12, Tint(c, 0.75f));
    }
}

// A skill's badge: its colour, its emblem, and a dark band across the top for its name (the
// screens put a level or an element in the lower corners).
void SkillBadge(Canvas& cv, Rgb c, Mark mark) {
    FillEllipse(cv, Shade(c, 0.4f), 64, 64, 60, 60);
    FillEllipse(cv, c, 64, 64, 54, 54);
    Highlight(cv, 42, 52, 14, 8);
    // Perceived brightness decides the emblem's tone, so it stands out on light and dark badges
    // alike. A yellow (1, 0.9, 0.2) gives about 0.85 and gets a dark emblem; a blue (0.2, 0.3,
    // 0.9) gives about 0.34 and gets a pale one.
    const float lum = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    const Rgb emblem = lum > 0.6f ? Shade(c, 0.3f) : Tint(c, 0.85f);
    // The emblem is centred at 76 rather than 64: with size 30 its top is near y = 46, clear of
    // the name band that ends at 42.
    PaintMark(cv, mark, 64, 76, 30, emblem);
    FillRoundRect(cv, {0.08f, 0.08f, 0.12f}, 4, 12, 124, 42, 10, 0.8f);
}


// ---- Items and currencies ----

void Coin(Canvas& cv, Rgb c) {
    // Concentric discs from the largest to the smallest; each leaves a rim of the one before, and
    // the step from 36 to 32 becomes the darker groove.
    FillEllipse(cv, Shade(c, 0.45f), 64, 64, 54, 54);
    FillEllipse(cv, c, 64, 64, 48, 48);
    FillEllipse(cv, Shade(c, 0.75f), 64, 64, 36, 36);
    FillEllipse(cv, Tint(c, 0.15f), 64, 64, 32, 32);
    // The star is centred at 66 because a five-pointed star reaches less far down than up: its top
    // is at 44 and its lower points near 84, which puts its middle at 64.
    FillPolygon(cv, Shade(c, 0.7f), StarPoints(64, 66, 22, 10));
    Highlight(cv, 46, 40, 14, 8);
}

void Gem(Canvas& cv, Rgb c) {
    std::vector<P> gem{{36, 28}, {92, 28}, {116, 54}, {64, 114}, {12, 54}};
    Outlined(cv, c, gem, 5);
    // The facets reuse the corners of the outline and the line y = 54, so they meet without gaps.
    // The right-hand facet is not painted and keeps the base colour, between the lit left and the
    // shaded middle.
    FillPolygon(cv, Tint(c, 0.45f), {{44, 28}, {84, 28}, {96, 54}, {32, 54}});
    FillPolygon(cv, Shade(c, 0.75f), {{32, 54}, {96, 54}, {64, 114}});
    FillPolygon(cv, Tint(c, 0.25f), {{12, 54}, {32, 54}, {64, 114}});
    Highlight(cv, 54, 38, 10, 5);
}

void Bone(Canvas& cv, Rgb c) {
    // Tilted, as a bone lies on the ground.
    const float a = -0.5f, ca = std::cos(a), sa = std::sin(a);
    // Rotates a point about the centre (64, 64), so the bone can be laid out level. With a = -0.5
    // the right end (98, 64) lands near (94, 48), higher than the left one.
    auto r = [&](float x, float y) { return P{64 + (x - 64) * ca - (y - 64) * sa, 64 + (x - 64) * sa + (y - 64) * ca}; };
    std::array<P, 4> knobs{r(26, 52), r(26, 76), r(102, 52), r(102, 76)};
    // The whole dark silhouette is drawn in the first pass and the whole fill in the second.
    // Outlining each part in turn would leave dark arcs where the knobs join the shaft.
    for (int pass = 0; pass < 2; ++pass) {
        Rgb col = pass == 0 ? Shade(c, 0.45f) : c;
        float grow = pass == 0 ? 4 : 0;
        FillSegment(cv, col, r(30, 64), r(98, 64), 12 + grow);
        for (P k : knobs) FillEllipse(cv, col, k.x, k.y, 15 + grow, 15 + grow);
    }
    FillSegment(cv, Tint(c, 0.5f), r(36, 59), r(92, 59), 3, 0.7f);
}

void Stone(Canvas& cv, Rgb c, Mark mark) {
    std::vector<P> stone{{30, 36}, {70, 18}, {106, 38}, {114, 82}, {76, 110}, {26, 100}, {14, 64}};
    Outlined(cv, c, stone, 5);
    // The lit top and the shaded side share the inner corner (64, 50) and the edge to (106, 38),
    // which makes them read as faces of one block.
    FillPolygon(cv, Tint(c, 0.3f), {{30, 36}, {70, 18}, {106, 38}, {64, 50}});
    FillPolygon(cv, Shade(c, 0.75f), {{64, 50}, {106, 38}, {114, 82}, {76, 110}});
    PaintMark(cv, mark, 58, 74, 20, Tint(c, 0.8f));
}

void Bolt(Canvas& cv, Rgb c) {
    Outlined(cv, c, {{76, 6}, {26, 72}, {58, 72}, {44, 122}, {104, 50}, {70, 50}, {90, 6}}, 5);
    FillPolygon(cv, Tint(c, 0.5f), {{76, 10}, {34, 68}, {50, 68}, {82, 14}});
}

void StarShape(Canvas& cv, Rgb c) {
    Outlined(cv, c, StarPoints(64, 68, 58, 26), 5);
    FillPolygon(cv, Tint(c, 0.4f), StarPoints(64, 68, 30, 14));
}

void Ticket(Canvas& cv, Rgb c, Mark mark) {
    // A rounded card with a half circle cut out of each short side. grow is subtracted from the
    // card but added to the notches, so the outline copy has notches of radius 12 - 4 = 8 and the
    // dark rim follows the bites as well as the outer edge.
    auto sdf = [](float x, float y, float grow) {
        float body = RoundRectSdf(x, y, 10, 30, 118, 98, 10) - grow;
        float notchL = EllipseSdf(x, y, 10, 64, 12, 12) + grow, notchR = EllipseSdf(x, y, 118, 64, 12, 12) + grow;
        return std::max(body, -std::min(notchL, notchR));
    };
    cv.FillAll(Shade(c, 0.45f), [&](float x, float y) { return sdf(x, y, 4); });
    cv.FillAll(c, [&](float x, float y) { return sdf(x, y, 0); });
    // The tear line: six dashes, starting at y = 38, 48, 58, 68, 78 and 88.
    for (float y = 38; y < 92; y += 10) FillSegment(cv, Shade(c, 0.6f), {36, y}, {36, y + 4}, 1.5f);
    // A ticket without a mark gets a star, so its face is not left blank.
    PaintMark(cv, mark == Mark::None ? Mark::Star : mark, 78, 64, 22, Tint(c, 0.7f));
}

void Chest(Canvas& cv, Rgb c, Rgb band) {
    FillRoundRect(cv, Shade(c, 0.4f), 12, 24, 116, 114, 12);
    // The box starts at 58 and the lid ends at 60; the band from 54 to 64 is drawn after both and
    // covers the join.
    FillRoundRect(cv, c, 16, 58, 112, 110, 6);
    FillRoundRect(cv, Tint(c, 0.15f), 16, 28, 112, 60, 14);
    FillRoundRect(cv, band, 16, 54, 112, 64, 2);
    FillRoundRect(cv, band, 30, 28, 40, 110, 2);
    FillRoundRect(cv, band, 88, 28, 98, 110, 2);
    FillRoundRect(cv, Shade(band, 0.6f), 54, 50, 74, 76, 4);
    FillEllipse(cv, Shade(band, 0.3f), 64, 62, 4, 5);
}

void Armor(Canvas& cv, Rgb c, Rgb accent) {
    std::vector<P> plate{{30, 20}, {50, 26}, {64, 34}, {78, 26}, {98, 20}, {118, 42}, {102, 58},
                         {100, 110}, {28, 110}, {26, 58}, {10, 42}};
    Outlined(cv, c, plate, 4);
    FillPolygon(cv, Tint(c, 0.3f), {{40, 40}, {62, 46}, {62, 100}, {38, 100}});
    FillSegment(cv, Shade(c, 0.6f), {64, 40}, {64, 106}, 2);
    FillRoundRect(cv, accent, 30, 84, 98, 92, 2);
}

void Glove(Canvas& cv, Rgb c, Rgb accent) {
    // Outline pass, then fill pass, for all fingers, thumb and palm together, so that the
    // overlapping parts merge into one hand with a single rim.
    for (int pass = 0; pass < 2; ++pass) {
        Rgb col = pass == 0 ? Shade(c, 0.4f) : c;
        float g = pass == 0 ? 4 : 0;
        for (int i = 0; i < 4; ++i) {
            float x = 46 + static_cast<float>(i) * 13;
            // The first and last fingers start at y = 36 instead of 28, which makes them shorter
            // than the middle two.
            FillSegment(cv, col, {x, 28 + (i == 0 || i == 3 ? 8.0f : 0.0f)}, {x, 64}, 7 + g);
        }
        FillSegment(cv, col, {30, 70}, {44, 84}, 8 + g);
        FillRoundRect(cv, col, 38 - g, 52 - g, 94 + g, 98 + g, 14 + g);
    }
    FillRoundRect(cv, accent, 36, 96, 96, 116, 5);
    Highlight(cv, 56, 66, 10, 7);
}

void Ring(Canvas& cv, Rgb c, Rgb gem) {
    // An outer ellipse minus an inner one. Growing pushes the outer edge out and the hole's edge
    // in, so the dark copy shows on both sides of the band.
    auto band = [](float x, float y, float grow) {
        return std::max(EllipseSdf(x, y, 64, 76, 40, 38) - grow, -(EllipseSdf(x, y, 64, 76, 28, 26) + grow));
    };
    cv.FillAll(Shade(c, 0.45f), [&](float x, float y) { return band(x, y, 3); });
    cv.FillAll(c, [&](float x, float y) { return band(x, y, 0); });
    Outlined(cv, gem, {{50, 22}, {78, 22}, {88, 34}, {64, 56}, {40, 34}}, 3);
    Highlight(cv, 58, 28, 6, 3);
}

void Helmet(Canvas& cv, Rgb c, Rgb accent) {
    // An ellipse cut flat at y = 92. The brim drawn later, from 84 to 102, hides the cut, and the
    // dome in turn covers the foot of the plume drawn before it.
    auto dome = [](float x, float y, float grow) {
        return std::max(EllipseSdf(x, y, 64, 76, 48, 56) - grow, y - 92 - grow);
    };
    FillSegment(cv, accent, {64, 14}, {64, 30}, 7);
    cv.FillAll(Shade(c, 0.4f), [&](float x, float y) { return dome(x, y, 4); });
    cv.FillAll(c, [&](float x, float y) { return dome(x, y, 0); });
    FillRoundRect(cv, Shade(c, 0.4f), 8, 84, 120, 102, 6);
    FillRoundRect(cv, Tint(c, 0.15f), 12, 87, 116, 99, 4);
    FillRoundRect(cv, Shade(c, 0.25f), 34, 58, 94, 68, 4);
    FillSegment(cv, Shade(c, 0.3f), {64, 68}, {64, 84}, 3);
    Highlight(cv, 46, 42, 10, 7);
}

void Shoes(Canvas& cv, Rgb c, Rgb accent) {
    Outlined(cv, c, {{40, 14}, {78, 14}, {78, 70}, {108, 80}, {116, 100}, {114, 112}, {30, 112}, {34, 70}}, 4);
    FillRoundRect(cv, Shade(c, 0.5f), 28, 104, 116, 114, 3);
    FillRoundRect(cv, accent, 38, 22, 80, 32, 3);
    Highlight(cv, 52, 50, 6, 12);
}

void Necklace(Canvas& cv, Rgb c, Rgb gem) {
    // Seventeen beads along the lower half of an ellipse, from (20, 16) round to (108, 16). Bead 8
    // is the lowest, at (64, 78), exactly where the pendant's top corner starts.
    for (int i = 0; i <= 16; ++i) {
        float t = static_cast<float>(i) / 16.0f * 3.14159265f;
        float x = 64 - std::cos(t) * 44, y = 16 + std::sin(t) * 62;
        FillEllipse(cv, Shade(c, 0.45f), x, y, 6, 6);
        FillEllipse(cv, c, x, y, 4.5f, 4.5f);
    }
    Outlined(cv, gem, {{64, 78}, {84, 98}, {64, 122}, {44, 98}}, 4);
    Highlight(cv, 58, 92, 5, 4);
}

void Rune(Canvas& cv, Rgb c) {
    std::vector<P> hex;
    for (int i = 0; i < 6; ++i) {
        float a = static_cast<float>(i) * 1.0471976f;
        hex.push_back({64 + std::cos(a) * 56, 64 + std::sin(a) * 52});
    }
    Outlined(cv, c, hex, 4);
    std::vector<P> inner;
    // The same hexagon shrunk to 70 percent about the centre, so the sunken face keeps an even
    // bevel; LabelPlaceOf puts this shape's label near it.
    for (auto p : hex) inner.push_back({64 + (p.x - 64) * 0.7f, 64 + (p.y - 64) * 0.7f});
    FillPolygon(cv, Shade(c, 0.55f), inner);
    Highlight(cv, 46, 30, 12, 5);
}

// Hills under a sky, drawn to the canvas's size (a stage tile or a whole map's background).
void Landscape(Canvas& cv, Rgb c) {
    // Positions stretch with sx and sy, while corner radii, margins and the sun use the smaller
    // factor s and stay round. On a 256 by 128 canvas sx is 2 and s is 1: the sun moves to x = 188
    // but keeps its radius of 14. W and H are the right and bottom edges of the inner picture, not
    // its size.
    const float sx = static_cast<float>(cv.w) / 128, sy = static_cast<float>(cv.h) / 128, s = std::min(sx, sy);
    const float W = static_cast<float>(cv.w) - 6 * s, H = static_cast<float>(cv.h) - 6 * s;
    FillRoundRect(cv, Shade(c, 0.4f), 2 * s, 2 * s, W + 4 * s, H + 4 * s, 14 * s);
    FillRoundRect(cv, Tint(c, 0.55f), 6 * s, 6 * s, W, H, 10 * s);
    FillEllipse(cv, {1.0f, 0.9f, 0.5f}, 94 * sx, 34 * sy, 14 * s, 14 * s);
    // Taking the max with the inner rounded rectangle clips the hill to the sky's area; without it
    // the hill would run over the dark border.
    cv.FillAll(c, [&](float x, float y) {
        return std::max(EllipseSdf(x, y, 40 * sx, 120 * sy, 60 * sx, 54 * sy), RoundRectSdf(x, y, 6 * s, 6 * s, W, H, 10 * s));
    });
    cv.FillAll(Shade(c, 0.7f), [&](float x, float y) {
        return std::max(EllipseSdf(x, y, 104 * sx, 128 * sy, 56 * sx, 40 * sy), RoundRectSdf(x, y, 6 * s, 6 * s, W, H, 10 * s));
    });
}

// ---- Widgets ----

void House(Canvas& cv, Rgb c) {
    Outlined(cv, c, {{64, 12}, {118, 60}, {104, 60}, {104, 114}, {24, 114}, {24, 60}, {10, 60}}, 4);
    FillRoundRect(cv, Shade(c, 0.45f), 52, 76, 76, 114, 3);
}

void Wheel(Canvas& cv, Rgb c) {
    // Everything is measured from the canvas width, so the wheel is meant for a square canvas.
    const float W = static_cast<float>(cv.w), cx = W / 2, cy = static_cast<float>(cv.h) / 2, r = W / 2 - 3;
    FillEllipse(cv, Shade(c, 0.4f), cx, cy, r, r);
    // Two alternating colours work all the way round because the number of sectors is even: sector
    // 7 and sector 0 differ too.
    static constexpr uint32_t kSectors[2] = {0xF2B632, 0x8E4EC6};
    for (int i = 0; i < 8; ++i) {
        // Sector i centred at 90 - 45 i degrees (y up), as the prizes sit.
        const float mid = (90.0f - 45.0f * static_cast<float>(i)) * 3.14159265f / 180.0f;
        // A fan of the centre plus nine points on the rim, spread over 45 degrees (0.7854 radians)
        // from half a sector before the middle. Eight short chords stand in for the arc. The sine
        // is subtracted because angles count upwards and y grows downwards, so sector 0 is at the
        // top and sector 2 at the right.
        std::vector<P> fan{{cx, cy}};
        for (int k = 0; k <= 8; ++k) {
            float a = mid - 0.3927f + 0.7854f * static_cast<float>(k) / 8.0f;
            fan.push_back({cx + std::cos(a) * (r - 8), cy - std::sin(a) * (r - 8)});
        }
        FillPolygon(cv, Tint(FromHex(kSectors[i % 2]), 0.1f), fan);
    }
    // The spokes lie on the sector borders, 22.5 degrees off the middles, the first at 67.5. They
    // need their own loop after the fans, as a later fan would paint over half of a spoke drawn
    // earlier.
    for (int i = 0; i < 8; ++i) {
        const float a = (90.0f - 45.0f * static_cast<float>(i) - 22.5f) * 3.14159265f / 180.0f;
        FillSegment(cv, Shade(c, 0.4f), {cx, cy}, {cx + std::cos(a) * (r - 8), cy - std::sin(a) * (r - 8)}, W / 200);
    }
    FillEllipse(cv, Shade(c, 0.4f), cx, cy, W / 12, W / 12);
    FillEllipse(cv, FromHex(0xF2B632), cx, cy, W / 16, W / 16);
}

void Pointer(Canvas& cv, Rgb c) { Outlined(cv, c, {{16, 14}, {112, 14}, {64, 118}}, 4); }

void Spinner(Canvas& cv, Rgb c) {
    // Twelve dots fading round the ring: turned, it reads as a busy sign.
    for (int i = 0; i < 12; ++i) {
        float a = static_cast<float>(i) * 0.5235988f;
        // Dot 0, at the right, has alpha 0.15 and dot 11 reaches 1.0, so the brightest dot sits
        // next to the faintest.
        float alpha = 0.15f + 0.85f * static_cast<float>(i) / 11.0f;
        FillEllipse(cv, c, 64 + std::cos(a) * 46, 64 + std::sin(a) * 46, 9, 9, alpha);
    }
}

void Title(Canvas& cv, Rgb c) {
    // A shield at the left of the name.
    const float h = static_cast<float>(cv.h), s = h / 128;
    std::vector<P> shield{{14 * s, 16 * s}, {86 * s, 16 * s}, {86 * s, 66 * s}, {50 * s, 116 * s}, {14 * s, 66 * s}};
    Outlined(cv, c, shield, 5 * s);
    FillPolygon(cv, Tint(c, 0.35f), {{26 * s, 28 * s}, {50 * s, 28 * s}, {50 * s, 100 * s}, {26 * s, 66 * s}});
    FillPolygon(cv, FromHex(0xF2B632), StarPoints(50 * s, 60 * s, 18 * s, 8 * s));
}

void Gear(Canvas& cv, Rgb c) {
    std::vector<P> teeth;
    for (int i = 0; i < 32; ++i) {
        float a = static_cast<float>(i) * 6.2831853f / 32.0f;
        // The radius changes after every second point, so points 0 and 1 are on 56, points 2 and 3
        // on 42, and so on. That gives eight flat-topped teeth from 32 points.
        float r = (i / 2) % 2 == 0 ? 56.0f : 42.0f;
        teeth.push_back({64 + std::cos(a) * r, 64 + std::sin(a) * r});
    }
    // The hole is cut out of the shape rather than painted over, so whatever is behind the gear
    // shows through. The dark copy's hole has radius 15 against 18 in the fill, which leaves a rim
    // on the inside too.
    cv.FillAll(Shade(c, 0.4f), [&](float x, float y) { return std::max(PolygonSdf(x, y, teeth) - 3, -(EllipseSdf(x, y, 64, 64, 18, 18) + 3)); });
    cv.FillAll(c, [&](float x, float y) { return std::max(PolygonSdf(x, y, teeth), -EllipseSdf(x, y, 64, 64, 18, 18)); });
}

void Envelope(Canvas& cv, Rgb c) {
    FillRoundRect(cv, Shade(c, 0.4f), 8, 26, 120, 104, 8);
    FillRoundRect(cv, c, 12, 30, 116, 100, 5);
    FillPolygon(cv, Shade(c, 0.75f), {{14, 32}, {114, 32}, {64, 72}});
    FillSegment(cv, Shade(c, 0.4f), {14, 32}, {64, 72}, 2.5f);
    FillSegment(cv, Shade(c, 0.4f), {114, 32}, {64, 72}, 2.5f);
    // The seal sits at the tip of the flap and covers the point where the two fold lines meet.
    FillEllipse(cv, FromHex(0xD8402E), 64, 70, 8, 8);
}

// ---- Creatures ----

void Creature(Canvas& cv, const PlaceholderLook& look, Rgb c, int variant) {
    // An accent of 0 means none was chosen, and a paler base colour takes its place.
    const Rgb accent = look.accent ? FromHex(look.accent) : Tint(c, 0.5f);
    const Rgb dark = Shade(c, 0.45f);
    const uint32_t f = look.features;
    // The variant is an animation frame: it wraps every four, so 6 gives phase 2, and a negative
    // one counts as phase 0. The phase drives the bob, the squash, the wings, the tentacles and
    // the serpent's wave.
    const int phase = variant < 0 ? 0 : variant % 4;
    static const float bob[4] = {0, -3, -5, -3};
    static const float squash[4] = {1.0f, 0.97f, 0.94f, 0.97f};
    // Sizes below 0.4 or above 1 are clamped, so R runs from 17.6 to 44 and the body stays a
    // workable size on the 128-unit square.
    const float s = std::clamp(look.scale, 0.4f, 1.0f);
    const float R = 44 * s;
    // Feet stay on the ground line; the body bobs above it.
    const float ground = 112;
    float rx = R, ry = R;
    switch (look.form) {
        case Form::Round: ry = R * 0.92f; break;
        case Form::Tall: rx = R * 0.72f; break;
        // The width is capped at 52, since at full scale 44 * 1.2 would be 52.8.
        case Form::Wide: rx = std::min(R * 1.2f, 52.0f), ry = R * 0.7f; break;
        case Form::Blob: ry = R * 0.85f; break;
        case Form::Block: ry = R * 0.95f; break;
        case Form::Cap: rx = R * 0.55f, ry = R * 0.6f; break;
        case Form::Bush: ry = R * 0.8f; break;
        case Form::Eye: ry = R * 0.95f; break;
        case Form::Serpent: rx = R * 0.5f, ry = R * 0.5f; break;
    }
    // As the body gets shorter it gets a little wider, which reads as soft flesh. In phase 2 the
    // height is multiplied by 0.94 and the width by about 1.03.
    ry *= squash[phase];
    rx /= std::sqrt(squash[phase]);
    // Puts the bottom of the body on the ground line, then lifts it by the bob and by 6 more when
    // there are legs to stand on. A Round body at full scale in phase 0 has ry = 40.48, so cy is
    // 71.52.
    const float cx = 64, cy = ground - ry + bob[phase] - (f & Legs ? 6 : 0);
    // The shadow is painted before anything else and ignores the bob, so it stays put while the
    // body rises.
    FillEllipse(cv, {0, 0, 0}, 64, ground + 4, rx * 0.9f, 5, 0.3f);

    // The silhouette for each form except Cap, which is drawn separately below. The outline, the
    // fill and the stripes share it, so they agree on the edge. Plain ellipses and the block widen
    // their radii or sides by grow; the joined forms subtract it from the combined distance.
    auto body = [&](float x, float y, float grow) -> float {
        switch (look.form) {
            case Form::Blob: return std::max(EllipseSdf(x, y, cx, cy, rx + grow, ry + grow), y - (cy + ry * 0.7f) - grow);
            case Form::Block: return RoundRectSdf(x, y, cx - rx - grow, cy - ry - grow, cx + rx + grow, cy + ry + grow, R * 0.22f);
            case Form::Bush: {
                // A low ellipse joined with three smaller ones at the left, right and top; min
                // merges them into one bumpy crown with no inner outlines.
                float d = EllipseSdf(x, y, cx, cy + ry * 0.2f, rx, ry * 0.8f);
                for (P o : {P{-0.5f, -0.35f}, P{0.45f, -0.4f}, P{0, -0.75f}})
                    d = std::min(d, EllipseSdf(x, y, cx + o.x * rx, cy + o.y * ry, rx * 0.5f, ry * 0.5f));
                return d - grow;
            }
            case Form::Serpent: {
                float d = 1e9f;
                // Five overlapping beads from right to left along a sine wave near the ground. The
                // phase is added to the wave's angle, so the body ripples from frame to frame; the
                // head is the ellipse joined on after the loop.
                for (int i = 0; i < 5; ++i) {
                    float t = static_cast<float>(i) / 4.0f;
                    float px = cx + 40 * s - t * 80 * s, py = ground - 10 - std::sin(t * 6.2831853f + static_cast<float>(phase)) * 6 * s;
                    d = std::min(d, EllipseSdf(x, y, px, py, 11 * s, 10 * s));
                }
                return std::min(d, EllipseSdf(x, y, cx, cy, rx, ry)) - grow;
            }
            default: return EllipseSdf(x, y, cx, cy, rx + grow, ry + grow) - (look.form == Form::Round ? 0 : 0);
        }
    };
    // Behind the body: tail, wings, legs, ears, horns.
    if (f & Tail) FillSegment(cv, dark, {cx - rx * 0.8f, cy + ry * 0.3f}, {cx - rx * 1.25f, cy - ry * 0.4f}, 5 * s);
    if (f & Wings)
        for (float side : {-1.0f, 1.0f}) {
            float wx = cx + side * rx * 0.7f;
            // The tip rises by 2 units for each phase, 6 in phase 3, which makes the wings beat.
            // Mirroring with side reverses the order of the corners, and PolygonSdf accepts
            // either.
            FillPolygon(cv, Tint(accent, 0.3f), {{wx, cy - ry * 0.2f}, {wx + side * 34 * s, cy - ry * 1.1f - static_cast<float>(phase) * 2}, {wx + side * 40 * s, cy - ry * 0.1f}}, 2, 0.85f);
        }
    if (f & Fins)
        for (float side : {-1.0f, 1.0f})
            FillPolygon(cv, accent, {{cx + side * rx * 0.8f, cy}, {cx + side * (rx + 16 * s), cy - 12 * s}, {cx + side * (rx + 10 * s), cy + 12 * s}});
    if (f & Legs)
        for (int i = 0; i < 4; ++i)
            for (float side : {-1.0f, 1.0f}) {
                float ox = cx + side * rx * 0.4f, oy = cy + ry * 0.2f;
                // Each further pair of feet stands 4 * s closer in and 8 * s higher than the one
                // before, so the later pairs seem to stand farther back. Both halves of a leg meet
                // at a knee 10 * s above the hip.
                float tx = cx + side * (rx + 12 * s - static_cast<float>(i) * 4 * s), ty = ground - static_cast<float>(i) * 8 * s;
                FillSegment(cv, dark, {ox, oy}, {(ox + tx) / 2 + side * 6 * s, oy - 10 * s}, 2.5f * s + 1);
                FillSegment(cv, dark, {(ox + tx) / 2 + side * 6 * s, oy - 10 * s}, {tx, ty}, 2.5f * s + 1);
            }
    if (f & Tentacles)
        for (int i = 0; i < 5; ++i) {
            float x = cx - rx * 0.7f + static_cast<float>(i) * rx * 0.35f;
            // Neighbouring tentacles lean opposite ways, and odd phases swap the direction: the
            // first ends 4 units to the right in phase 0 and 4 to the left in phase 1.
            FillSegment(cv, dark, {x, cy + ry * 0.5f}, {x + (i % 2 ? 4.0f : -4.0f) * static_cast<float>(phase % 2 * 2 - 1), ground}, 4 * s);
        }
    // Ears and horns start inside the head's outline and are drawn before the body, which hides
    // their bases.
    switch (look.ears) {
        case Ears::None: break;
        case Ears::Round:
            for (float side : {-1.0f, 1.0f}) {
                FillEllipse(cv, dark, cx + side * rx * 0.65f, cy - ry * 0.8f, 12 * s, 12 * s);
                FillEllipse(cv, accent, cx + side * rx * 0.65f, cy - ry * 0.8f, 6 * s, 6 * s);
            }
            break;
        case Ears::Pointed:
            for (float side : {-1.0f, 1.0f})
                FillPolygon(cv, dark, {{cx + side * rx * 0.25f, cy - ry * 0.7f}, {cx + side * rx * 0.75f, cy - ry * 1.4f}, {cx + side * rx * 0.9f, cy - ry * 0.45f}});
            break;
        case Ears::Long:
            for (float side : {-1.0f, 1.0f}) {
                FillEllipse(cv, dark, cx + side * rx * 0.35f, cy - ry * 1.2f, 8 * s, 22 * s);
                FillEllipse(cv, accent, cx + side * rx * 0.35f, cy - ry * 1.2f, 4 * s, 16 * s);
            }
            break;
    }
    if (f & Horns)
        for (float side : {-1.0f, 1.0f})
            FillPolygon(cv, {0.95f, 0.92f, 0.8f}, {{cx + side * rx * 0.3f, cy - ry * 0.75f}, {cx + side * rx * 0.62f, cy - ry * 1.35f}, {cx + side * rx * 0.58f, cy - ry * 0.65f}}, 1);
    if (f & Horn) FillPolygon(cv, {1.0f, 0.9f, 0.45f}, {{cx - 6 * s, cy - ry * 0.8f}, {cx, cy - ry * 1.55f}, {cx + 6 * s, cy - ry * 0.8f}}, 1);
    // The stalk reaches from the cap down to the ground whatever the bob, and the cap goes on
    // after it to hide its top. This branch skips the belly patch, the stripes, the spots and the
    // highlight.
    if (look.form == Form::Cap) {
        FillRoundRect(cv, dark, cx - rx - 3, cy - ry * 0.2f, cx + rx + 3, ground + 2, R * 0.25f);
        FillRoundRect(cv, Tint(c, 0.6f), cx - rx, cy - ry * 0.2f + 3, cx + rx, ground - 1, R * 0.22f);
        // An ellipse cut flat just below cy, which leaves only the upper dome.
        auto cap = [&](float x, float y, float grow) { return std::max(EllipseSdf(x, y, cx, cy, R * 1.05f + grow, R * 0.75f + grow), y - cy - 2 - grow); };
        cv.FillAll(Shade(c, 0.45f), [&](float x, float y) { return cap(x, y, 3); });
        cv.FillAll(c, [&](float x, float y) { return cap(x, y, 0); });
        for (P o : {P{-0.5f, -0.35f}, P{0.3f, -0.55f}, P{0.6f, -0.15f}})
            FillEllipse(cv, {1, 1, 1}, cx + o.x * R, cy + o.y * R, 6 * s, 5 * s, 0.9f);
    } else {
        cv.FillAll(dark, [&](float x, float y) { return body(x, y, 3); });
        cv.FillAll(c, [&](float x, float y) { return body(x, y, 0); });
        // The belly patch is left out for Eye, where the white of the eye takes up the middle, and
        // for Bush.
        if (look.form != Form::Eye && look.form != Form::Bush)
            FillEllipse(cv, accent, cx, cy + ry * 0.35f, rx * 0.55f, ry * 0.45f, 0.8f);
        // Each stripe is a level band 8 * s high, intersected with the body so that it ends at the
        // silhouette however the form curves.
        if (f & Stripes)
            for (float k : {-0.35f, 0.05f, 0.45f})
                cv.FillAll(Shade(c, 0.35f), [&](float x, float y) { return std::max(body(x, y, 0), std::fabs(y - (cy + k * ry)) - 4 * s); });
        if (f & Spots)
            for (P o : {P{-0.5f, -0.2f}, P{0.4f, 0.1f}, P{-0.1f, 0.5f}, P{0.55f, -0.45f}})
                FillEllipse(cv, Shade(c, 0.6f), cx + o.x * rx, cy + o.y * ry, 5 * s, 4 * s);
        Highlight(cv, cx - rx * 0.4f, cy - ry * 0.5f, rx * 0.25f, ry * 0.15f);
    }
    // The face looks right (a left-facing body is mirrored whole, as art would be).
    const float eyeY = look.form == Form::Cap ? cy + ry * 0.5f : cy - ry * 0.2f;
    if (look.form == Form::Eye) {
        // White, iris and pupil shift right by 4, 8 and 10 units in turn, so the eye looks to the
        // right.
        FillEllipse(cv, {1, 1, 1}, cx + 4, cy, rx * 0.55f, ry * 0.55f);
        FillEllipse(cv, accent, cx + 8, cy, rx * 0.3f, ry * 0.3f);
        FillEllipse(cv, {0.05f, 0.05f, 0.08f}, cx + 10, cy, rx * 0.14f, ry * 0.16f);
    } else {
        // The pair of eyes is centred right of the middle, and each pupil sits a little right in
        // its white, which turns the face to the right.
        for (float ex : {cx - rx * 0.05f, cx + rx * 0.45f}) {
            FillEllipse(cv, {1, 1, 1}, ex, eyeY, 6.5f * s + 1, 7 * s + 1);
            FillEllipse(cv, {0.08f, 0.08f, 0.1f}, ex + 2 * s, eyeY + 1, 3.5f * s + 0.5f, 4 * s + 0.5f);
        }
    }
    // The snout, the beak and the tusks all hang on this point, placed relative to the eyes, so it
    // follows the different eye height of the Cap form.
    const float mouthX = cx + rx * 0.75f, mouthY = eyeY + ry * 0.35f;
    if (f & Snout) {
        FillEllipse(cv, Shade(accent, 0.8f), mouthX - 2, mouthY, 11 * s, 8 * s);
        FillEllipse(cv, Shade(c, 0.3f), mouthX - 5, mouthY, 2 * s + 0.5f, 2.5f * s + 0.5f);
        FillEllipse(cv, Shade(c, 0.3f), mouthX + 2, mouthY, 2 * s + 0.5f, 2.5f * s + 0.5f);
    }
    if (f & Beak) FillPolygon(cv, {1.0f, 0.7f, 0.15f}, {{mouthX - 8 * s, mouthY - 6 * s}, {mouthX + 16 * s, mouthY}, {mouthX - 8 * s, mouthY + 6 * s}}, 1);
    if (f & Tusks)
        for (float dx : {-10.0f, 2.0f})
            FillPolygon(cv, {0.97f, 0.95f, 0.85f}, {{mouthX + dx * s, mouthY + 2}, {mouthX + (dx + 6) * s, mouthY + 2}, {mouthX + (dx + 2) * s, mouthY - 12 * s}});
    // Claws and club are drawn last and lie in front of the body, unlike the limbs above. The dark
    // wedge in each claw is the gap between its pincers.
    if (f & Claws)
        for (float side : {-1.0f, 1.0f}) {
            float x = cx + side * (rx + 8 * s), y = cy - ry * 0.1f;
            FillEllipse(cv, dark, x, y, 13 * s, 11 * s);
            FillEllipse(cv, c, x, y, 10 * s, 8 * s);
            FillPolygon(cv, {0.05f, 0.05f, 0.08f}, {{x - 2 * s, y - 8 * s}, {x + side * 12 * s, y - 2 * s}, {x - 2 * s, y}});
        }
    if (f & Club) {
        FillSegment(cv, {0.45f, 0.3f, 0.15f}, {cx + rx * 0.9f, cy + ry * 0.3f}, {cx + rx + 14 * s, cy - ry * 0.8f}, 4 * s + 1);
        FillEllipse(cv, {0.5f, 0.34f, 0.18f}, cx + rx + 15 * s, cy - ry * 0.9f, 8 * s + 1, 10 * s + 1);
    }
}

}  // namespace

// The canvas holds colours multiplied by their alpha, and the sprite wants them plain, packed as
// red, green, blue, alpha from the highest byte down. Half-covered red (0.5, 0, 0, 0.5) is divided
// back to full red and gives 0xFF000080. A pixel with no alpha skips the division and becomes 0.
void Canvas::ToSprite(Sprite& s) const {
    s.width = w;
    s.height = h;
    s.pixels.resize(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < s.pixels.size(); ++i) {
        const float* p = &px[i * 4];
        float a = p[3];
        auto ch = [&](float v) {
            float u = a > 0 ? v / a : 0;
            return static_cast<uint32_t>(std::lround(std::clamp(u, 0.0f, 1.0f) * 255));
        };
        uint32_t A = static_cast<uint32_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
        s.pixels[i] = (ch(p[0]) << 24) | (ch(p[1]) << 16) | (ch(p[2]) << 8) | A;
    }
}

// Exact for circles. On a long ellipse it is exact along the short axis and too small along the
// long one: with radii 40 and 20, a point 10 beyond the long end gets 5. The sign is right
// everywhere. Both radii must be non-zero, as they divide.
float EllipseSdf(float x, float y, float cx, float cy, float rx, float ry) {
    // Approximate distance in pixels: scaled by the smaller radius.
    float nx = (x - cx) / rx, ny = (y - cy) / ry;
    return (std::sqrt(nx * nx + ny * ny) - 1.0f) * std::min(rx, ry);
}

// Measures the distance to a box shrunk by r on each side, then takes r off, which rounds the
// corners. For a 100 by 100 box with r = 10, the corner point (100, 100) gets about 14.1 - 10 =
// 4.1 and lies outside, while the centre gets -40 - 10 = -50. r should be at most half the shorter
// side, so that hx and hy do not go negative.
float RoundRectSdf(float x, float y, float x0, float y0, float x1, float y1, float r) {
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    float hx = (x1 - x0) / 2 - r, hy = (y1 - y0) / 2 - r;
    float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// The box of the ellipse is passed as the bounds, so the cost follows the shape's size and not the
// canvas's.
void FillEllipse(Canvas& cv, Rgb c, float cx, float cy, float rx, float ry, float alpha) {
    cv.Fill(c, [&](float x, float y) { return EllipseSdf(x, y, cx, cy, rx, ry); }, alpha, cx - rx, cy - ry, cx + rx, cy + ry);
}

void FillRoundRect(Canvas& cv, Rgb c, float x0, float y0, float x1, float y1, float r, float alpha) {
    cv.Fill(c, [&](float x, float y) { return RoundRectSdf(x, y, x0, y0, x1, y1, r); }, alpha, x0, y0, x1, y1);
}

// Paints the picture without its label. The variant only matters to Creature. Base comes from the
// caller and not from look.colour, while accent and frame are read from the look, with 0 meaning
// unset.
void PaintLook(Canvas& cv, const PlaceholderLook& look, Rgb base, int variant) {
    const Rgb accent = look.accent ? FromHex(look.accent) : Tint(base, 0.5f);
    const float W = static_cast<float>(cv.w), H = static_cast<float>(cv.h);
    switch (look.shape) {
        // Auto paints no picture, though a frame, if set, is still drawn below.
        case Shape::Auto: break;
        case Shape::Panel:
            FillRoundRect(cv, Shade(base, 0.55f), 0, 0, W, H, 6);
            FillRoundRect(cv, base, 5, 5, W - 5, H - 5, 4);
            break;
        case Shape::Disc:
            FillEllipse(cv, Shade(base, 0.55f), W / 2, H / 2, W / 2 - 4, H / 2 - 4);
            FillEllipse(cv, base, W / 2, H / 2, W / 2 - 12, H / 2 - 12);
            PaintMark(cv, look.mark, W / 2, H / 2, W / 4, Tint(base, 0.7f));
            break;
        case Shape::Tile:
            FillRoundRect(cv, Shade(base, 0.55f), 6, 6, W - 6, H - 6, 14);
            FillRoundRect(cv, Tint(base, 0.45f), 12, 12, W - 12, H - 12, 10);
            FillRoundRect(cv, base, 18, 18, W - 18, H - 18, 8);
            break;
        case Shape::Coin: Coin(cv, base); break;
        case Shape::Gem: Gem(cv, base); break;
        case Shape::Bone: Bone(cv, base); break;
        case Shape::Stone: Stone(cv, base, look.mark); break;
        case Shape::Bolt: Bolt(cv, base); break;
        case Shape::Star: StarShape(cv, base); break;
        case Shape::Ticket: Ticket(cv, base, look.mark); break;
        case Shape::Chest: Chest(cv, base, accent); break;
        case Shape::Armor: Armor(cv, base, accent); break;
        case Shape::Glove: Glove(cv, base, accent); break;
        case Shape::Ring: Ring(cv, base, accent); break;
        case Shape::Helmet: Helmet(cv, base, accent); break;
        case Shape::Shoes: Shoes(cv, base, accent); break;
        case Shape::Necklace: Necklace(cv, base, accent); break;
        case Shape::Rune: Rune(cv, base); break;
        case Shape::Landscape: Landscape(cv, base); break;
        case Shape::Creature: Creature(cv, look, base, variant); break;
        case Shape::House: House(cv, base); break;
        case Shape::Wheel: Wheel(cv, base); break;
        case Shape::Pointer: Pointer(cv, base); break;
        case Shape::Spinner: Spinner(cv, base); break;
        case Shape::Title: Title(cv, base); break;
        case Shape::Gear: Gear(cv, base); break;
        case Shape::Envelope: Envelope(cv, base); break;
        case Shape::Skill: SkillBadge(cv, base, look.mark); break;
        case Shape::Padlock: Padlock(cv, base); break;
        case Shape::Counter: Counter(cv); break;
    }
    // The frame comes last so that it lies over the picture's edge. It is the area between two
    // rounded rectangles inset by 1 and by 7, a band 6 units wide; the picture inside it is left
    // as it was.
    if (look.frame) {
        const Rgb fr = FromHex(look.frame);
        cv.FillAll(fr, [&](float x, float y) {
            return std::max(RoundRectSdf(x, y, 1, 1, W - 1, H - 1, 14), -RoundRectSdf(x, y, 7, 7, W - 7, H - 7, 9));
        });
    }
}

// Where a label goes on each shape: its middle height, the width it may take and its text size.
// The values follow the painters, so they have to change together; Skill's 27 is the middle of the
// band that SkillBadge draws from 12 to 42.
LabelPlace LabelPlaceOf(const PlaceholderLook& look) {
    switch (look.shape) {
        case Shape::Rune: return {66, 74, 30};
        case Shape::Disc: return {64, 96, 24};
        case Shape::Skill: return {27, 116, 22};
        case Shape::Title: {
            // Right of the shield, as large as the picture allows.
            const float w = static_cast<float>(look.width ? look.width : 128), h = static_cast<float>(look.height ? look.height : 128);
            // The label's area runs from 0.8 of the height, just past the shield, to the right
            // edge, and the last value is the middle of that area. For 512 by 128 this gives
            // height 64, width 396.8, size 57 and centre 307.2. A width or height of 0 counts as
            // 128.
            return {h / 2, w - h * 0.9f, static_cast<int>(h * 0.45f), h * 0.8f + (w - h * 0.8f) / 2};
        }
        default: return {64, 116, 24};
    }
}

}  // namespace engine::placeholder

namespace engine {

// Looks with equal fields give equal keys. The comma after each number keeps neighbours apart, so
// 1 then 23 differs from 12 then 3, and the label goes last because it is free text and may hold
// commas itself. Scale is kept to a thousandth: 0.85 becomes 850. A new field that changes the
// picture has to be added here; the variant is not part of the key.
std::string PlaceholderLook::Key() const {
    std::string k;
    for (uint32_t v : {static_cast<uint32_t>(shape), colour, accent, frame, static_cast<uint32_t>(mark), static_cast<uint32_t>(form),
                       static_cast<uint32_t>(ears), features, static_cast<uint32_t>(std::lround(scale * 1000)),
                       static_cast<uint32_t>(width), static_cast<uint32_t>(height)}) {
        k += std::to_string(v);
        k += ',';
    }
    return k + label;
}

}  // namespace engine
