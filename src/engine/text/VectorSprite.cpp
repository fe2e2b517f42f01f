/*
 * Draws sprites made of vector layers into square images on the CPU. A layer's path, ellipse and
 * box are flattened into contours on a page 100 units wide, and each pixel near them is coloured
 * by its signed distance to the edge. Layers are painted in order, later ones over earlier ones,
 * into premultiplied pixels. Paths are parsed once at loading, to report errors early, and again
 * each time a sprite is rasterised.
 */
#include "engine/text/VectorSprite.h"

#include "engine/assets/Assets.h"
#include "engine/system/Error.h"

#include <sstream>

namespace vessen::inline engine {

VESSEN_REGISTER(VectorSprite);

namespace {

constexpr float PageSide = 100.0f;
// With 48 chords a circle strays from its true edge by about 0.2% of its radius, a tenth of a unit
// at radius 50.
constexpr int CurveSteps = 12, EllipseSteps = 48;

using Contour = std::vector<Vector2>;

/// A Bézier curve of any degree, from the contour's last point.
void AppendCurve(Contour& contour, Contour controls) {
    // The contour must already have a point, since the curve starts at its last one. A straight
    // line has two controls and needs only one step.
    controls.insert(controls.begin(), contour.back());
    const int steps = controls.size() == 2 ? 1 : CurveSteps;
    for (int step = 1; step <= steps; ++step) {
        Contour points = controls;
        // De Casteljau's method: each round blends neighbours and leaves one point fewer, until
        // the first lies on the curve. Halfway through the controls 0, 10, 10 the rounds give 5,
        // 10 and then 7.5.
        for (size_t count = points.size() - 1; count > 0; --count)
            for (size_t i = 0; i < count; ++i)
                points[i] = Lerp(points[i], points[i + 1], static_cast<float>(step) / static_cast<float>(steps));
        contour.push_back(points[0]);
    }
}

// Reads the absolute commands M, L, Q, C and Z of SVG paths, with commas as blanks. The letter
// must be repeated for each segment, as a number in its place is an error.
std::vector<Contour> ParsePath(std::string path) {
    std::ranges::replace(path, ',', ' ');
    std::istringstream words(path);
    std::vector<Contour> contours;
    for (char command; words >> command;) {
        // The position in "ZLQC" is the degree of the curve, and so the number of points to read:
        // none for Z, three for C.
        const size_t degree = command == 'M' ? 1 : std::string_view("ZLQC").find(command);
        if (degree == std::string_view::npos || (contours.empty() && command != 'M'))
            throw ContentError("unexpected '{}' in the path \"{}\"", command, path);
        Contour points(degree);
        for (Vector2& point : points)
            if (!(words >> point.x >> point.y))
                throw ContentError("'{}' lacks a number in the path \"{}\"", command, path);

        // A contour starts with the point of its M, so the front and back taken below always
        // exist. Z draws a line back to that point.
        if (command == 'M')
            contours.push_back(points);
        else
            AppendCurve(contours.back(), command == 'Z' ? Contour{contours.back().front()} : points);
    }
    return contours;
}

Contour EllipseContour(const Vector4& ellipse) {
    Contour contour;
    // The last step repeats the first point, which closes the contour for the stroke as well as
    // for the fill.
    for (int step = 0; step <= EllipseSteps; ++step) {
        const float angle = 2.0f * Pi * static_cast<float>(step) / EllipseSteps;
        contour.emplace_back(ellipse.x + ellipse.z * std::cos(angle), ellipse.y + ellipse.w * std::sin(angle));
    }
    return contour;
}

/// A layer's edges, in page units.
class Outline {
public:
    Vector2 Low{Infinity}, High{-Infinity};

    explicit Outline(const SpriteLayer& layer) : contours(ParsePath(layer.Path)) {
        if (layer.Ellipse)
            contours.push_back(EllipseContour(*layer.Ellipse));
        if (const auto& box = layer.Box)
            contours.push_back({box->Min(), {box->Max().x, box->y}, box->Max(), {box->x, box->Max().y}, box->Min()});
        // The turn needs the middle of the unturned shape, and painting needs the bounds of the
        // turned one, so both measurements are necessary.
        Measure();
        Turn(layer.Turn * DegToRad);
        Measure();
    }

    /// Negative inside. An open contour is filled as if closed, and a contour inside another is a hole.
    float SignedDistance(const Vector2& point) const {
        // This holds the square of the distance, so that one root at the end is enough.
        float nearest = Infinity;
        bool inside = false;
        for (const Contour& contour : contours)
            for (size_t i = 0; i < contour.size(); ++i) {
                const bool closing = i + 1 == contour.size();
                const Vector2 from = contour[i], to = contour[closing ? 0 : i + 1], edge = to - from;
                // Even-odd rule: each edge crossed to the right of the point flips the answer. An
                // edge counts only if its ends lie on different sides of the point's height, so a
                // shared corner is not counted twice and a level edge never divides by zero.
                if ((from.y > point.y) != (to.y > point.y) && point.x < from.x + edge.x * (point.y - from.y) / edge.y)
                    inside = !inside;
                // The edge from the last point back to the first counts for the fill, but for the
                // distance only its starting point does, so an open path gets no stroke across its
                // gap. The small addend keeps an edge of no length from dividing by zero.
                const float along = closing ? 0.0f : glm::dot(point - from, edge) / (LengthSquared(edge) + 1e-9f);
                nearest = std::min(nearest, LengthSquared(from + edge * Clamp01(along) - point));
            }
        return std::sqrt(nearest) * (inside ? -1.0f : 1.0f);
    }

private:
    void Measure() {
        Low = Vector2(Infinity);
        High = -Low;
        for (const Contour& contour : contours)
            for (const Vector2& point : contour) {
                Low = glm::min(Low, point);
                High = glm::max(High, point);
            }
    }

    void Turn(float radians) {
        // The shape turns about the middle of its bounds. As y runs down the page, a positive
        // angle turns it clockwise.
        const Vector2 middle = (Low + High) * 0.5f;
        const glm::mat2 turn(std::cos(radians), std::sin(radians), -std::sin(radians), std::cos(radians));
        for (Contour& contour : contours)
            for (Vector2& point : contour)
                point = middle + turn * (point - middle);
    }

    std::vector<Contour> contours;
};

void PaintOver(Color& below, const Color& paint, float coverage) {
    // Coverage may come in below 0 or above 1; it is limited here, so callers can pass a plain
    // linear ramp.
    const float alpha = paint.a * Clamp01(coverage);
    below = paint.WithAlpha(1.0f) * alpha + below * (1.0f - alpha);
}

void PaintLayer(const SpriteLayer& layer, int side, std::vector<Color>& pixels) {
    const Outline outline(layer);
    // At side 116 a texel is about 0.86 units. The reach takes in the outer half of the stroke and
    // one texel for the soft edge.
    const float texel = PageSide / static_cast<float>(side), reach = layer.StrokeWidth * 0.5f + texel;
    // Limits the loops to the image, so a shape that runs over the page is cut off at its border.
    const auto index = [&](float page) { return Clamp(FloorToInt(page / texel), 0, side - 1); };
    for (int y = index(outline.Low.y - reach); y <= index(outline.High.y + reach); ++y)
        for (int x = index(outline.Low.x - reach); x <= index(outline.High.x + reach); ++x) {
            const Vector2 point = (Vector2(x, y) + 0.5f) * texel;
            const float distance = outline.SignedDistance(point);
            // The gradient runs over the turned layer's own height, 0 at its top and 1 at its
            // bottom, not over the page.
            const float depth = InverseLerp(outline.Low.y, outline.High.y, point.y);
            Color& pixel = pixels[y * side + x];
            // The coverage is 0.5 on the edge, full from half a texel inside and none from half a
            // texel outside.
            PaintOver(pixel, Lerp(layer.Fill, layer.FillBottom.value_or(layer.Fill), depth), 0.5f - distance / texel);
            // The stroke is centred on the edge and covers the fill's rim. With a width of 4 and a
            // texel of 1, a distance of 1.5 is fully covered and one of 2 is half covered.
            PaintOver(pixel, layer.Stroke, 0.5f + (layer.StrokeWidth * 0.5f - std::abs(distance)) / texel);
        }
}

}

void SpriteLayer::Describe(TypeInfo<SpriteLayer>& type) {
    type.Field("Path", &SpriteLayer::Path).Field("Ellipse", &SpriteLayer::Ellipse).Field("Box", &SpriteLayer::Box);
    type.Field("Turn", &SpriteLayer::Turn)
        .Field("Fill", &SpriteLayer::Fill)
        .Field("FillBottom", &SpriteLayer::FillBottom);
    type.Field("Stroke", &SpriteLayer::Stroke).Field("StrokeWidth", &SpriteLayer::StrokeWidth);
}

void VectorSprite::Describe(TypeInfo<VectorSprite>& type) {
    type.Field("Layers", &VectorSprite::Layers);
}

Ref<VectorSprite> VectorSprite::Named(std::string_view name) {
    // The name may come from any text that is shown, such as a line of the log.
    const bool plain = std::ranges::all_of(name, [](unsigned char c) { return std::isalnum(c) || c == '_'; });
    // A name that is empty or holds a slash, dot or blank gives null without a load, and the text
    // parser then prints the tag as written.
    return plain && !name.empty() ? Resources::Load<VectorSprite>("Sprites/" + std::string(name)) : nullptr;
}

std::vector<Color> VectorSprite::Rasterise(int side) const {
    // One colour for each pixel, top row first. Layers paint over what is there, so the image has
    // to start out clear.
    std::vector<Color> pixels(side * side, Color::Clear);
    for (const SpriteLayer& layer : Layers)
        PaintLayer(layer, side, pixels);
    return pixels;
}

void VectorSprite::OnLoaded() {
    // The parsed path is thrown away; parsing it here makes a faulty one fail at loading and not
    // at the first drawing. It also ensures that an outline has at least one contour to measure.
    for (const SpriteLayer& layer : Layers)
        if (ParsePath(layer.Path).empty() && !layer.Ellipse && !layer.Box)
            throw ContentError("a layer needs a Path, an Ellipse or a Box");
}

}
