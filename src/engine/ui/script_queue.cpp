/*
 * Turns script text into queued commands. Add cuts the text at semicolons outside quotes, reads
 * each piece through a core::XmlTag and copies its name and attributes into plain strings. TakeAll
 * then hands the scripts out in the order they were queued.
 */
#include "engine/ui/script_queue.h"

#include "engine/core/xml_tag.h"

namespace sw::ui {

const std::string* ScriptCommand::Attribute(std::string_view attribute) const {
  // The first attribute of that name wins, so later duplicates are never seen.
  for (const auto& [name, value] : attributes) {
    if (name == attribute) return &value;
  }
  return nullptr;
}

void ScriptQueue::Add(std::string_view sender, std::string_view text) {
  if (text.empty()) return;
  Script script{std::string(sender), {}};
  core::XmlTag parsed;
  bool in_quotes = false;
  std::string command;
  for (const char c : text) {
    if (c == '"') in_quotes = !in_quotes;
    if (c == ';' && !in_quotes) {
      // A fault in the attributes keeps those read before it, as the tag reader does.
      parsed.AddTagByString(command);
      const core::XmlTag& tag = *parsed.LastTag();
      ScriptCommand& added = script.commands.emplace_back();
      added.name = tag.Name();
      for (const core::XmlAttribute& attribute : tag.Attributes()) {
        added.attributes.emplace_back(attribute.Name(), attribute.Value());
      }
      // Cleared after each command, so the reader holds only the tag just added.
      parsed.ClearTags();
      command.clear();
      continue;
    }
    command += c;
  }
  // A text with no semicolon still queues a script, one with no commands.
  scripts_.push_back(std::move(script));
}

void ScriptQueue::AddCommand(std::string_view sender, ScriptCommand command) {
  scripts_.push_back(Script{std::string(sender), {std::move(command)}});
}

}  // namespace sw::ui
