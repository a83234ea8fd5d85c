/*
 * Walks the UI elements and appends triangles for each one's shadow, image and text to a UiMesh.
 * BuildUiMesh clears the mesh and works out the display-to-drawable scale; MeshBuilder then scales
 * each element's rect, sets the mesh rotation, emits the shapes back to front and resets the
 * rotation. AddText takes its rect in drawable pixels and picks a font face for the final pixel
 * size. The order of appends is the order of drawing, so it decides what covers what.
 */
#include "platform/gl/UiBuilder.h"

#include <cmath>
#include <functional>
#include <string>

#include "engine/camera/Display.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace platform::gl {
namespace {

using engine::UiRect;
using engine::Vec2;
using engine::Vec4;

// Gives null for a missing, inactive, disabled or dying component, so callers need only one test.
template <class T>
const T* Live(const engine::GameObject& object) {
  const T* found = object.GetComponent<T>();
  if (found == nullptr || !found->IsActiveAndEnabled() || found->IsBeingDestroyed()) {
    return nullptr;
  }
  return found;
}

// Angles follow AddRadial's convention, counter-clockwise from the right. A value outside the enum
// falls back to the bottom.
float RadialStart(engine::RadialFillOrigin origin) {
  switch (origin) {
    case engine::RadialFillOrigin::Bottom:
      return 270.0f;
    case engine::RadialFillOrigin::Right:
      return 0.0f;
    case engine::RadialFillOrigin::Top:
      return 90.0f;
    case engine::RadialFillOrigin::Left:
      return 180.0f;
  }
  return 270.0f;
}

void AddImage(UiMesh& mesh, const engine::Image& image, const UiRect& rect, Vec4 color) {
  const float fill = image.FillAmount();
  switch (image.fillMethod) {
    case engine::ImageFill::None:
      mesh.AddQuad(rect, color);
      break;
    case engine::ImageFill::Horizontal: {
      // Written as a negation so that NaN is skipped along with zero and negative fills.
      if (!(fill > 0.0f)) break;
      UiRect part = rect;
      part.size.x = rect.size.x * fill;
      // Filling from the right keeps the right edge fixed: a rect from x 10, 100 wide, at fill
      // 0.25 becomes 25 wide starting at 85.
      if (image.horizontalOrigin == engine::HorizontalFillOrigin::Right) {
        part.min.x = rect.Max().x - part.size.x;
      }
      mesh.AddQuad(part, color);
      break;
    }
    case engine::ImageFill::Radial360:
      mesh.AddRadial(rect, fill, RadialStart(image.radialOrigin), image.clockwise, color);
      break;
  }
}

// The end of the line that starts at `begin` (a newline or the end of the text) and its width.
size_t LineEnd(const std::string& text, size_t begin, const FontFace& face, float scale,
               float* width) {
  *width = 0.0f;
  for (size_t at = begin; at < text.size();) {
    // NextCodepoint moves at past the character, so the newline's own index has to be saved first.
    const size_t start = at;
    const uint32_t c = NextCodepoint(text, at);
    if (c == '\n') return start;
    *width += face.Find(c).advance * scale;
  }
  return text.size();
}

}  // namespace

void AddText(UiMesh& mesh, const FontAtlas& font, const std::string& text, float pixelSize,
             engine::TextAlignment alignment, const UiRect& rect, Vec4 color) {
  if (text.empty() || !(pixelSize > 0.5f) || color.w <= 0.0f) return;
  float scale = 1.0f;
  const FontFace& face = font.FaceFor(pixelSize, &scale);

  // Measured line by line as it is laid out, so a label costs no allocation.
  size_t lineCount = 1;
  // A trailing newline counts as one more, empty line, which shifts middle and bottom aligned text
  // up.
  for (const char c : text) lineCount += c == '\n' ? 1 : 0;

  // Relies on TextAlignment being numbered row by row, three to a row: value 5 gives column 2, row
  // 1, which is right and middle.
  const auto column = static_cast<int>(alignment) % 3;  // 0 left, 1 centre, 2 right
  const auto row = static_cast<int>(alignment) / 3;     // 0 top, 1 middle, 2 bottom
  const float lineHeight = face.LineHeight() * scale;
  // With ascent 10, descent 3, line height 15 and scale 1, two lines make 28. Centred on y = 100,
  // the top is 114 and the baselines are 104 and 89.
  const float blockHeight =
      (face.ascent + face.descent) * scale + lineHeight * static_cast<float>(lineCount - 1);
  float top = rect.Max().y;
  if (row == 1) top = rect.Center().y + blockHeight * 0.5f;
  if (row == 2) top = rect.min.y + blockHeight;

  size_t begin = 0;
  for (size_t i = 0; i < lineCount; ++i) {
    float width = 0.0f;
    const size_t end = LineEnd(text, begin, face, scale, &width);
    // Whole pixels for the pen start and baseline: at scale 1 every glyph then lands on the
    // pixel grid it was rasterised for.
    float penX = rect.min.x;
    if (column == 1) penX = rect.Center().x - width * 0.5f;
    if (column == 2) penX = rect.Max().x - width;
    penX = std::round(penX);
    const float baseline =
        std::round(top - face.ascent * scale - lineHeight * static_cast<float>(i));
    for (size_t at = begin; at < end;) {
      const Glyph& g = face.Find(NextCodepoint(text, at));
      // Glyphs without width, such as a blank, add no quad but still advance the pen.
      if (g.right > g.left) {
        const float x = std::round(penX) + g.left * scale;
        // Glyph top and bottom are measured downwards from the baseline while y runs up, so bottom
        // gives the lower corner.
        const Vec2 lo(x, baseline - g.bottom * scale);
        const Vec2 hi(x + (g.right - g.left) * scale, baseline - g.top * scale);
        mesh.AddTexturedQuad(UiRect::FromCorners(lo, hi), Vec2(g.u0, g.v0), Vec2(g.u1, g.v1),
                             color);
      }
      penX += g.advance * scale;
    }
    // After the last line this points beyond the text, but the line count has ended the loop by
    // then.
    begin = end + 1;  // past the newline
  }
}

namespace {

// One element's shapes; a struct passed by reference, so the visitor needs no heap.
struct MeshBuilder {
  UiMesh& out;
  const FontAtlas& font;
  Vec2 toDrawable;

  void operator()(const engine::UiElement& element) const {
    const engine::GameObject& object = *element.object;
    if (object.IsBeingDestroyed()) return;
    const engine::Image* image = Live<engine::Image>(object);
    const engine::Text* text = Live<engine::Text>(object);
    if (image == nullptr && text == nullptr) return;

    const UiRect rect{element.screenRect.min * toDrawable, element.screenRect.size * toDrawable};
    if (!(rect.size.x > 0.0f) || !(rect.size.y > 0.0f)) return;
    // Pixels per canvas unit here: the canvas scale and every Transform scale above.
    const Vec2 unitScale = toDrawable * element.unitScale;

    // The element's own turn about its pivot; layout ignores rotation, drawing does not.
    const engine::Quat rotation = object.GetTransform().Rotation();
    // For a turn about z alone, z and w are the sine and cosine of half the angle: 90 degrees
    // gives 0.707 for both, atan2 returns 45, and doubling restores 90.
    const float angle = 2.0f * std::atan2(rotation.z, rotation.w);
    Vec2 pivot = rect.Center();
    if (const auto* layout = Live<engine::RectLayout>(object)) {
      // The layout pivot is a fraction of the rect; without a live RectLayout the centre serves.
      pivot = rect.min + rect.size * layout->pivot;
    }
    // Tiny angles become exactly 0, which lets UiMesh skip the rotation maths for each vertex.
    out.SetRotation(std::fabs(angle) > 1e-5f ? angle : 0.0f, pivot);

    const engine::Shadow* shadow = Live<engine::Shadow>(object);
    const float textSize = text ? text->FontSize() * unitScale.y : 0.0f;
    if (shadow != nullptr) {
      // The shadow is offset before rotation and shares the element's pivot, so its offset turns
      // with the element.
      const UiRect moved{rect.min + shadow->offset * unitScale, rect.size};
      if (image) {
        Vec4 shade = shadow->color;
        // Multiplying the alphas fades the shadow with its owner: 0.5 times 0.4 gives 0.2.
        shade.w *= image->color.w;
        AddImage(out, *image, moved, shade);
      }
      if (text) {
        Vec4 shade = shadow->color;
        shade.w *= text->color.w;
        AddText(out, font, text->text, textSize, text->alignment, moved, shade);
      }
    }
    if (image && image->color.w > 0.0f) AddImage(out, *image, rect, image->color);
    if (text) AddText(out, font, text->text, textSize, text->alignment, rect, text->color);
    // Restores the identity, so shapes added to the mesh later do not inherit this turn.
    out.SetRotation(0.0f, Vec2(0.0f));
  }
};

}  // namespace

void BuildUiMesh(engine::World& world, const FontAtlas& font, Vec2 drawableSize, UiMesh& out) {
  out.Clear();
  const Vec2 displaySize = world.GetSystem<engine::Display>().Size();
  const MeshBuilder builder{out, font, drawableSize / displaySize};
  world.GetSystem<engine::UiSystem>().ForEachElement(std::cref(builder));
}

}  // namespace platform::gl
