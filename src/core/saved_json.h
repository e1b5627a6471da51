#pragma once
// The save file's format: one compact JSON object, members in the record's declaration order,
// without the two in-memory dates or the open windows. Reading is lenient member by member: a
// member of the wrong type or out of range loses only itself, with a warning that says what the
// record holds instead; unknown members are ignored, unless an expected one is missing beside
// them (a damaged name).

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class MySavedData;

namespace saved_json {

nlohmann::ordered_json Members(const MySavedData& record);
// The file's text. Never throws: text that is not valid UTF-8 is written with replacement marks.
std::string Text(const MySavedData& record);
// Overwrites the record's fields from the members present in json. Returns what could not be
// read (each also logged as a warning); empty when nothing was lost.
std::vector<std::string> Read(MySavedData& record, const nlohmann::json& json);

struct Reading {
  std::string unreadable;         // why the bytes are no record at all (the record is untouched)
  std::vector<std::string> lost;  // what was read around: the file says more than the record holds
  bool Complete() const { return unreadable.empty() && lost.empty(); }
};
// Parses a file's bytes and reads them into the record.
Reading Apply(MySavedData& record, const std::string& bytes);

}  // namespace saved_json
