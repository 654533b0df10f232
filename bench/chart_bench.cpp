// A paint of the start picture on the raster canvas, at the default scale and
// at the largest one, whose grid is two million lines on one row.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "chart/score_chart.h"
#include "platform/drawing/image.h"
#include "platform/drawing/raster_canvas.h"

namespace {

void PaintOnRasterCanvas(benchmark::State& state) {
  ChartState chart;
  chart.MaxScore = static_cast<std::int32_t>(state.range(0));
  FillReferenceCurve(chart);
  Image image(540, 540, clWindow);
  RasterCanvas canvas(image);
  for (auto _ : state) {
    FormPaint(chart, canvas, 540, 540, clBlack);
    benchmark::DoNotOptimize(image.Pixels());
  }
}
BENCHMARK(PaintOnRasterCanvas)->Arg(30000)->Arg(2147483647)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
