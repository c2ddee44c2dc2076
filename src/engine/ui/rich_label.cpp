/*
 * Shows a caption laid out by LayOutRichText, drawing its plain runs and rules itself, while each
 * link run becomes a Label owned here. Relayout rebuilds both the layout and the link labels from
 * the caption, font, width, alignment and line space. Layout places are relative to the text area;
 * drawing and moving add the absolute place and the text shifts, and subtract the vertical layout
 * offset. Pointer events go to every link label, and a left release over a pressed one queues its
 * action.
 */
#include "engine/ui/rich_label.h"

#include "engine/core/utf8.h"
#include "engine/ui/graphic_host.h"
#include "engine/ui/interface_engine.h"

namespace sw::ui {

const ClassInfo& RichLabel::StaticClass() {
  using R = RichLabel;
  static const PropertyTable properties(
      &Label::StaticClass().properties,
      {
          IntegerProperty<R>("LinkColor", &R::LinkColor, &R::SetLinkColor),
          IntegerProperty<R>("LinkMouseOverColor", &R::LinkMouseOverColor,
                             &R::SetLinkMouseOverColor),
      });
  static const ClassInfo info{"TKepRichLabel", &Label::StaticClass(), properties,
                              [] { return std::unique_ptr<NamedObject>(new RichLabel); }};
  return info;
}

void RichLabel::SetLinkColor(int32_t color) {
  link_color_ = static_cast<uint32_t>(color);
  MarkDirty();
}

void RichLabel::SetLinkMouseOverColor(int32_t color) {
  link_mouse_over_color_ = static_cast<uint32_t>(color);
  MarkDirty();
}

void RichLabel::Relayout() {
  MarkDirty();
  const InterfaceEngine* engine = UiEngine();
  RichTextStyle style;
  // With no engine there are no fonts, and the layout then has no lines and no links.
  style.fonts = engine != nullptr ? engine->Fonts() : nullptr;
  style.font_name = FontName();
  // Lines may fill the width left after the horizontal text shift.
  style.available = Width() - TextShiftLeft();
  style.alignment = Alignment();
  style.line_space = LineSpace();
  text_ = LayOutRichText(Caption(), style);
  MakeLinkLabels();
}

int32_t RichLabel::LayoutOffset() const {
  if (text_.lines.empty()) return 0;
  const RichLine& last = text_.lines.back();
  // Example: last line at y 40 with height 16 in a label 30 high gives below 26: kBottom returns
  // 26 and kCenter 13, drawing the text that far up. Text shorter than the label gives a negative
  // value, which moves it down.
  const int32_t below = last.y + last.height - Height();
  switch (Layout()) {
    case TextLayout::kTop:
      break;
    case TextLayout::kCenter:
      return below / 2;
    case TextLayout::kBottom:
      return below;
  }
  return 0;
}

void RichLabel::MakeLinkLabels() {
  // The old link labels go with the old layout, because their action indexes point into it.
  link_labels_.clear();
  for (const RichLine& line : text_.lines) {
    for (const RichSegment& segment : line.segments) {
      if (segment.link < 0) continue;
      LinkLabel& link = link_labels_.emplace_back();
      link.label = std::make_unique<Label>();
      link.action = static_cast<size_t>(segment.link);
      link.place = {segment.x, segment.y};
      Label& label = *link.label;
      // In the engine's reach for fonts and drawing, yet not one of its objects.
      label.SetEngine(Engine());
      label.SetFontName(FontName());
      label.SetWidth(segment.width);
      // One line of the link's font, since a link run never wraps inside its label.
      label.SetHeight(segment.font->Height());
      label.SetCaption(core::Utf8FromUtf16(segment.text));
      label.SetVisible(true);
    }
  }
  PlaceLinkLabels();
}

void RichLabel::PlaceLinkLabels() {
  const int32_t offset = LayoutOffset();
  for (LinkLabel& link : link_labels_) {
    // The absolute place is worked out again from the stored place on each call, so the labels
    // follow the rich label whenever it moves or is laid out.
    link.label->SetLeftTop(AbsLeft() + TextShiftLeft() + link.place.x,
                           AbsTop() + TextShiftTop() + link.place.y - offset);
  }
}

void RichLabel::UpdateAbsolutePosition() {
  // The base runs first so that AbsLeft and AbsTop are already current here.
  Label::UpdateAbsolutePosition();
  PlaceLinkLabels();
}

void RichLabel::Draw() {
  InterfaceObject::Draw();
  GraphicHost* host = Host();
  if (host == nullptr) return;
  const int left = AbsLeft() + TextShiftLeft();
  const int top = AbsTop() + TextShiftTop() - LayoutOffset();
  for (const RichLine& line : text_.lines) {
    // A rule is a filled rectangle as wide as its line, in its own colour or else the label's
    // colour at draw time.
    if (line.rule > 0) {
      const core::Rect rule{left + line.x, top + line.y, left + line.x + line.width,
                            top + line.y + line.rule};
      host->FillRect(rule, line.rule_colour.value_or(static_cast<uint32_t>(Color())), Alpha());
    }
    for (const RichSegment& segment : line.segments) {
      // Link runs are skipped here: their own labels draw them below.
      if (segment.link >= 0) continue;
      segment.font->DrawText(left + segment.x, top + segment.y,
                             segment.colour.value_or(static_cast<uint32_t>(Color())), Alpha(),
                             segment.text);
    }
  }
  // Links follow the label's alpha and link colours as they are now.
  for (LinkLabel& link : link_labels_) {
    link.label->SetAlpha(Alpha());
    link.label->SetColor(LinkColor());
    link.label->SetMouseOverColor(LinkMouseOverColor());
    link.label->Draw();
  }
}

void RichLabel::MouseDown(int button, uint32_t shift, int x, int y) {
  for (LinkLabel& link : link_labels_) link.label->MouseDown(button, shift, x, y);
  MarkDirty();
}

void RichLabel::MouseMove(uint32_t shift, int x, int y) {
  InterfaceObject::MouseMove(shift, x, y);
  for (LinkLabel& link : link_labels_) link.label->MouseMove(shift, x, y);
  MarkDirty();
}

void RichLabel::MouseUp(int button, uint32_t shift, int x, int y) {
  InterfaceEngine* engine = UiEngine();
  for (LinkLabel& link : link_labels_) {
    // This is checked before the label sees the release, so that the press this release ends is
    // the one that counts.
    const bool clicked = link.label->Pressed() && link.label->Contains(x, y);
    link.label->MouseUp(button, shift, x, y);
    if (clicked && button == kLeftButton && engine != nullptr) {
      engine->QueueEvent(Name(), "", LinkAction(link));
    }
  }
}

}  // namespace sw::ui
