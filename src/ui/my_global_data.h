#pragma once
// A settings asset with the interface's animation time. Nothing reads it: the slides and fades
// take MySavedData::DurationUI.

struct MyGlobalData {
  float myDuration_UI = 0;
};
