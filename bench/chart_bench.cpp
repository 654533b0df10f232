// A paint of the start picture (the grid, the reference curve and the
// frame) on the raster canvas, at the default scale and
// at the largest one, whose grid is two million lines on one row, on a
// screen of one pixel a unit and of 1.5; beside it, as the floor any paint
// stands on, the erasing of a picture of that size alone.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "chart/figure.h"
#include "chart/lay_out.h"
#include "platform/drawing/image.h"
#include "platform/drawing/raster_canvas.h"

namespace {

double RatioOf(const benchmark::State& state) { return static_cast<double>(state.range(1)) / 100; }

void PaintOnRasterCanvas(benchmark::State& state) {
  const auto maxScore = static_cast<std::int32_t>(state.range(0));
  ChartView view;
  view.maxScore = maxScore;
  const ChartScene scene = LayOut(std::make_shared<const Figure>(DeriveFigure(view, {{{nullptr, clBlack}}})), 540, 540,
                                  {[](std::string_view) { return 0; }});
  const ScreenScale scale(RatioOf(state));
  Image image(scale.PixelsIn(540), scale.PixelsIn(540), clWindow);
  RasterCanvas canvas(image);
  for (auto _ : state) {
    PaintScene(scene, canvas, scale);
    benchmark::DoNotOptimize(image.Pixels());
  }
}
BENCHMARK(PaintOnRasterCanvas)
    ->ArgsProduct({{30000, 2147483647}, {100, 150}})
    ->ArgNames({"MaxScore", "ratio%"})
    ->Unit(benchmark::kMicrosecond);

void EraseOnly(benchmark::State& state) {
  const ScreenScale scale(RatioOf(state));
  Image image(scale.PixelsIn(540), scale.PixelsIn(540), clWindow);
  for (auto _ : state) {
    image.FillRect({0, 0, image.Width(), image.Height()}, clWindow);
    benchmark::DoNotOptimize(image.Pixels());
  }
}
BENCHMARK(EraseOnly)->ArgsProduct({{0}, {100, 150}})->ArgNames({"", "ratio%"})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
