// SPDX-License-Identifier: MIT
// A line (or lines) of text drawn inside its rectangle.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/ui/Graphic.h"

namespace engine {

// Where text sits inside its rectangle.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Text in the game's one font; shown while the component is enabled on an active object.
// Lines break at '\n' only. Does not catch touches unless told to (labels on buttons let
// the press reach the button behind them anyway, as it is their parent).
class Text : public Graphic {
public:
    explicit Text(std::string text = {}) : Graphic(false), _text(std::move(text)) {}

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    // Height of a line in canvas units.
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }

    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment alignment) { _alignment = alignment; }

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

private:
    std::string _text;
    float _fontSize = 60.0f;
    TextAlignment _alignment = TextAlignment::MiddleCenter;
};

}  // namespace engine
