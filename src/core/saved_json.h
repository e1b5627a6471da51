#pragma once
// The save file's format: one compact JSON object, members in the record's declaration order,
// without the two in-memory dates or the open windows. Reading is lenient member by member: a
// member of the wrong type or out of range loses only itself, with a warning; unknown members are
// ignored.

#include <string>

#include <nlohmann/json.hpp>

class MySavedData;

namespace saved_json {

nlohmann::ordered_json Members(const MySavedData& record);
// The file's text. Never throws: text that is not valid UTF-8 is written with replacement marks.
std::string Text(const MySavedData& record);
// Overwrites the record's fields from the members present in json.
void Read(MySavedData& record, const nlohmann::json& json);
// Parses a file's bytes and reads them into the record; the reason when they are not a record
// (and the record is then untouched), empty on success.
std::string Apply(MySavedData& record, const std::string& bytes);

}  // namespace saved_json
