#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form_layout.h"

// The place of a control among the places PlaceControls gives.
inline Rect PlaceOf(ControlId id, const std::vector<Rect>& places) {
  const auto controls = FormControls();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].id == id) return places.at(i);
  }
  ADD_FAILURE() << "no control " << id;
  return {};
}

// "left,top widthxheight", for messages that show both places.
inline std::string Describe(const Rect& rect) {
  return std::to_string(rect.left) + "," + std::to_string(rect.top) + " " + std::to_string(rect.width) + "x" +
         std::to_string(rect.height);
}
