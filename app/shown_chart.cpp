#include "app/shown_chart.h"

#include <utility>

#include "chart/compose.h"
#include "chart/low_lines_hint.h"
#include "platform/drawing/raster_canvas.h"

ShownChart::ShownChart(FormView& view, ChartDocument& document, std::function<std::string()> bandNote,
                       std::function<void(const std::function<void()>&)> raise)
    : view_(view), document_(document), bandNote_(std::move(bandNote)), raise_(std::move(raise)) {}

void ShownChart::Invalidate() {
  if (repaintQueued_) return;
  repaintQueued_ = true;
  view_.Post([this] { RepaintInFull(); });
}

// The client area erased to the window colour, then the chart as it stands
// and the frame over it, composed as a file of the chart is.
void ShownChart::RepaintInFull() {
  repaintQueued_ = false;
  raise_([this] {
    ChartRequest request = document_.Request(view_.ClientWidth(), view_.ClientHeight());
    request.note = bandNote_();
    document_.Shown = ComposeChart(request, WindowTextWidth(), view_.TextHeight());
    const std::string withHint = NoteNow();
    if (withHint != request.note) {
      request.note = withHint;
      document_.Shown = ComposeChart(request, WindowTextWidth(), view_.TextHeight());
    }
    document_.Shown.text.titleBox = TitleBoxInTopBand(view_.ClientWidth());
    RasterCanvas canvas(view_.Picture());
    PaintScene(document_.Shown, canvas, ScreenScale(view_.PixelRatio()));
    view_.Update();
    UpdateMargins();
  });
}

void ShownChart::RepaintShown(const MarginLayout& laid) {
  ChartScene scene{laid.layout, {}, laid.text};
  for (SceneItem item : document_.Shown.items) {
    if (ChartPaint* paint = std::get_if<ChartPaint>(&item)) {
      paint->layout = PlotLayout(laid.layout.ClientWidth, laid.layout.ClientHeight, paint->layout.MaxScore,
                                 laid.layout.LeftMargin, laid.layout.BottomMargin);
    }
    scene.items.push_back(std::move(item));
  }
  document_.Shown = std::move(scene);
  RasterCanvas canvas(view_.Picture());
  PaintScene(document_.Shown, canvas, ScreenScale(view_.PixelRatio()));
  view_.Update();
}

void ShownChart::Show(SceneItem item) {
  document_.Shown.items.push_back(std::move(item));
  RasterCanvas canvas(view_.Picture());
  PaintSceneItem(document_.Shown, document_.Shown.items.back(), canvas, ScreenScale(view_.PixelRatio()));
}

// The chart's own picture takes each paint over what it shows; any other is
// composed anew, as its scales follow what it draws.
void ShownChart::PaintNow() {
  if (!document_.OwnPicture()) {
    Invalidate();
    return;
  }
  Show(document_.PaintNow(MarginsNow().layout));
  view_.Update();
  UpdateMargins();
}

TextWidth ShownChart::WindowTextWidth() const {
  return [this](std::string_view text) { return view_.TextWidth(std::string(text)); };
}

// The band's note, then the hint when the lines shown lie too low to be
// seen at the scale.
std::string ShownChart::NoteNow() const {
  const std::string note = bandNote_();
  const std::string hint = LowLinesHint(document_.Request(view_.ClientWidth(), view_.ClientHeight()), document_.Shown);
  if (hint.empty()) return note;
  return note.empty() ? hint : note + " - " + hint;
}

// The title goes beside the controls of the top band.
MarginLayout ShownChart::MarginsNow() const {
  MarginLayout laid = document_.Margins(view_.ClientWidth(), view_.ClientHeight(), NoteNow(), WindowTextWidth(),
                                        view_.TextHeight());
  laid.text.titleBox = TitleBoxInTopBand(view_.ClientWidth());
  return laid;
}

void ShownChart::UpdateMargins() { UpdateMargins(false); }

void ShownChart::KeepShownForNote() { UpdateMargins(true); }

void ShownChart::UpdateMargins(bool keepShown) {
  const MarginLayout laid = MarginsNow();
  const FormMargins margins{laid.layout.LeftMargin, laid.layout.BottomMargin};
  if (margins != margins_) {
    margins_ = margins;
    view_.SetMargins(margins_);
    // While the legend names saves drawn over each other, a full repaint
    // would leave the current save alone and lose the others it names.
    if (!repaintQueued_ && (keepShown || document_.LegendNamesSaves())) {
      RepaintShown(laid);
    } else {
      Invalidate();
    }
  }
  MarginPicture marginText = PlaceMarginText(laid.text, laid.layout, WindowTextWidth());
  if (marginText != marginText_) {
    marginText_ = std::move(marginText);
    view_.ShowMarginText(marginText_);
  }
  // A saved or copied chart carries what the margins say now.
  if (laid.layout.LeftMargin == document_.Shown.layout.LeftMargin &&
      laid.layout.BottomMargin == document_.Shown.layout.BottomMargin) {
    document_.Shown.text = laid.text;
  }
}
