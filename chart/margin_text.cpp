#include "chart/margin_text.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "chart/seen_colour.h"

namespace {

// A turn label's box, centred on its turn: wide enough for any turn.
constexpr int kTurnLabelWidth = 80;

constexpr std::string_view kClauseBreak = " - ";

}  // namespace

// The note's clauses come in the order of what matters most: the first
// (the folder followed) keeps its start and its end, cut in its middle to
// what the others leave it, but never below half the room; the note is
// then cut at its end, where what matters least stands.
std::string NoteWithin(const std::string& note, int maxWidth, const TextWidth& width) {
  const std::size_t firstBreak = note.find(kClauseBreak);
  if (width(note) <= maxWidth || firstBreak == std::string::npos) return ElidedToWidth(note, maxWidth, width);
  const std::string rest = note.substr(firstBreak);
  const int firstRoom = std::max(maxWidth / 2, maxWidth - width(rest));
  return ElidedToWidth(MiddleElidedToWidth(note.substr(0, firstBreak), firstRoom, width) + rest, maxWidth, width);
}

std::string RaceWithin(const std::string& race, int maxWidth, const TextWidth& width) {
  std::string within = race;
  for (std::size_t end = within.rfind("; "); width(within) > maxWidth && end != std::string::npos;
       end = within.rfind("; ")) {
    within.resize(end);
  }
  return ElidedToWidth(within, maxWidth, width);
}

// The title is centred upright in the top band, from the plot's left edge
// to the client area's right; score labels end kLabelGap left of the plot,
// centred on their grid line; turn labels are centred under their turn, just
// below the plot's frame.
MarginPicture PlaceMarginText(const MarginText& text, const PlotLayout& layout, const TextWidth& width,
                              Color band) {
  MarginPicture picture;
  const Rect plot = layout.PlotArea();
  const int line = text.textHeight;
  if (!text.title.empty()) {
    const Rect box = text.titleBox.value_or(Rect{plot.left, (plot.top - line) / 2, layout.ClientWidth - plot.left, line});
    picture.items.push_back(PlacedText{box, ElidedToWidth(text.title, box.width, width), TextAlign::Left});
  }
  for (const AxisLabel& label : text.scores) {
    picture.items.push_back(PlacedText{{0, label.at - line / 2, plot.left - kLabelGap, line}, label.text, TextAlign::Right});
  }
  const int belowPlot = plot.top + plot.height + 1;
  for (const AxisLabel& label : text.turns) {
    picture.items.push_back(PlacedText{{label.at - kTurnLabelWidth / 2, belowPlot, kTurnLabelWidth, line}, label.text, TextAlign::Center});
  }
  if (!text.race.empty()) {
    picture.items.push_back(PlacedText{text.raceBox, RaceWithin(text.race, text.raceBox.width, width), TextAlign::Left});
  }
  if (!text.note.empty()) {
    picture.items.push_back(PlacedText{text.noteBox, NoteWithin(text.note, text.noteBox.width, width), TextAlign::Left});
  }
  for (std::size_t k = 0; k < text.places.size() && k < text.legend.size(); ++k) {
    if (text.legend[k].heading) {
      picture.items.push_back(PlacedText{text.places[k].nameBox, text.places[k].name, TextAlign::Left});
      continue;
    }
    if (SwatchNeedsOutline(text.legend[k].color, band)) {
      const Rect& swatch = text.places[k].swatch;
      picture.items.emplace_back(std::in_place_type<PlacedOutline>,
                                 PlacedOutline{{swatch.left - 1, swatch.top - 1, swatch.width + 2, swatch.height + 2}});
    }
    // Built in place: a push of a temporary makes GCC 12 warn, wrongly, of
    // an uninitialised text moved along.
    for (const Rect& piece : SwatchPieces(text.places[k].swatch, text.legend[k].dash)) {
      picture.items.emplace_back(std::in_place_type<PlacedSwatch>, PlacedSwatch{piece, text.legend[k].color});
    }
    picture.items.push_back(PlacedText{text.places[k].nameBox, text.places[k].name, TextAlign::Left});
  }
  const int afterPlot = plot.left + plot.width + kLabelGap;
  for (const EndLabel& end : text.ends) {
    picture.items.push_back(PlacedText{{afterPlot, end.at - line / 2, layout.RightMargin - kLabelGap, line}, end.text,
                                       TextAlign::Left, end.color});
  }
  picture.scaleCaptionsShown = text.scores.empty();
  return picture;
}
