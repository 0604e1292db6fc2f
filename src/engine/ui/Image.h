// SPDX-License-Identifier: MIT
// A picture filling its rectangle, optionally only partly (radial or straight fill).
#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <utility>

#include "engine/ui/Graphic.h"

namespace engine {

// Whether the whole picture shows or only a filled share of it.
enum class ImageType {
    Simple,  // the whole picture
    Filled,  // the share FillAmount() of it, by FillMethod()
};

// How a filled image grows from 0 to 1.
enum class FillMethod {
    Radial360,   // a sweep about the centre, clockwise from the bottom
    Horizontal,  // from the left edge
    Vertical,    // from the bottom edge
};

// A tinted picture (or a plain rectangle when it has none). Catches touches unless told not to.
class Image : public Graphic {
public:
    explicit Image(std::string sprite = {}) : Graphic(true), _sprite(std::move(sprite)) {}

    // Name of the picture; the backend looks it up (empty: a plain rectangle).
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string sprite) { _sprite = std::move(sprite); }

    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    // Share shown by a filled image, clamped to 0..1.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

    // Whether the point of the rectangle at `relative` (0..1 from the bottom left) is
    // drawn, given the type, fill method and fill amount.
    bool FillCovers(glm::vec2 relative) const;

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }

private:
    std::string _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Radial360;
    float _fillAmount = 1.0f;
};

}  // namespace engine
