/*
 * Checks SurfaceHost's clipboard. Until SetClipboard wires a getter and a setter, the host keeps
 * the text itself, byte for byte. Once a pair is wired, every read and write goes through it, and
 * the text kept earlier is no longer returned.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "shell/surface_host.h"

namespace sw::shell {
namespace {

struct HostFixture {
  std::unique_ptr<media::SurfaceEngine> surfaces;
  // surfaces stays empty, because the clipboard calls need no surface engine.
  platform::VirtualTickSource clock{0, 16};
  SurfaceHost host{surfaces, [](std::string_view) {}, clock};
};

TEST(SurfaceHostClipboard, KeepsTheTextItselfUntilAClipboardIsWired) {
  HostFixture f;
  EXPECT_EQ(f.host.ClipboardText(), "");
  // The literal is split so the hex escape does not take the following digits "12" as part of
  // itself.
  f.host.SetClipboardText(
      "\xD0\x96"
      "12");
  EXPECT_EQ(f.host.ClipboardText(),
            "\xD0\x96"
            "12");
}

TEST(SurfaceHostClipboard, AWiredClipboardTakesAndGivesEveryText) {
  HostFixture f;
  f.host.SetClipboardText("kept");
  std::string system = "system";
  f.host.SetClipboard(
      {[&system] { return system; }, [&system](std::string_view text) { system = text; }});
  EXPECT_EQ(f.host.ClipboardText(), "system");
  f.host.SetClipboardText("copied");
  EXPECT_EQ(system, "copied");
  EXPECT_EQ(f.host.ClipboardText(), "copied");
}

}  // namespace
}  // namespace sw::shell
