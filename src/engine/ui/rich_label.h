// A label whose caption carries markup (see rich_layout.h): colours, fonts, breaks, rules,
// alignments, tables and links. Each piece of a link is a plain label of its own, owned here,
// drawn and fed with the pointer by the rich label: a click on it (press and release over it)
// queues the link's action as a script sent by the rich label, as its OnMouseUp would be.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/label.h"
#include "engine/ui/rich_layout.h"

namespace sw::ui {

class RichLabel : public Label {
 public:
  struct LinkLabel {
    std::unique_ptr<Label> label;
    size_t action = 0;  // into the laid-out text's link actions
    core::Point place;  // inside the text area, before the layout offset
  };

  static const ClassInfo& StaticClass();
  const ClassInfo& Class() const override { return StaticClass(); }

  int32_t LinkColor() const { return static_cast<int32_t>(link_color_); }
  void SetLinkColor(int32_t color);
  int32_t LinkMouseOverColor() const { return static_cast<int32_t>(link_mouse_over_color_); }
  void SetLinkMouseOverColor(int32_t color);

  const std::vector<RichLine>& RichLines() const { return text_.lines; }
  // The caption as shown, without its tags.
  const std::u16string& PlainText() const { return text_.plain; }
  const std::vector<LinkLabel>& LinkLabels() const { return link_labels_; }
  const std::string& LinkAction(const LinkLabel& link) const {
    return text_.link_actions[link.action];
  }
  // How far the lines are drawn above their places: for tlBottom the last line's bottom less the
  // height, half of that for tlCenter.
  int32_t LayoutOffset() const;

  void UpdateAbsolutePosition() override;
  void Draw() override;
  void MouseDown(int button, uint32_t shift, int x, int y) override;
  void MouseMove(uint32_t shift, int x, int y) override;
  void MouseUp(int button, uint32_t shift, int x, int y) override;

 protected:
  void Relayout() override;
  void PositionLines() override { Relayout(); }

 private:
  void MakeLinkLabels();
  void PlaceLinkLabels();

  uint32_t link_color_ = 0;
  uint32_t link_mouse_over_color_ = 0;
  RichText text_;
  std::vector<LinkLabel> link_labels_;
};

}  // namespace sw::ui
