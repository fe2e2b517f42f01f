#pragma once

#include "engine/ui/Layout.h"

namespace vessen::inline engine {

class Canvas;
class Painter;

/// Something flat that the nearest canvas draws. Where there is none, it gives its own object one. Disable it to hide
/// it.
class Graphic : public Component, public IRectListener {
public:
    /// Whether a pointer's ray stops at its rectangle.
    bool RaycastTarget = true;

    static void Describe(TypeInfo<Graphic>& type);

    const Color& GetColor() const { return color; }
    void SetColor(const Color& value) { Change(color, value); }
    /// Multiplies the colour. It is a widget's hover and press feedback, which leaves the colour itself to the game.
    void SetTint(const Color& value) { Change(tint, value); }
    /// Its object's rectangle or, without one, the origin.
    Rect LocalRect() const;

    virtual void Paint(Painter& painter) const = 0;
    void OnFieldsChanged() override { Repaint(); }

protected:
    void OnEnable() override;
    void OnDisable() override { Repaint(); }
    void OnParentChanged() override;
    void OnRectResized() override { Repaint(); }

    Color Tinted(const Color& base) const { return base * tint; }
    void Repaint();

    template <class T>
    void Change(T& field, const T& value) {
        if (std::exchange(field, value) != value)
            Repaint();
    }

private:
    void JoinCanvas();

    Color color = Color::White;
    Color tint = Color::White;
    Ref<Canvas> canvas;
};

}
