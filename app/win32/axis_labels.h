#pragma once

#include <windows.h>

#include <vector>

#include "chart/chart_axes.h"
#include "chart/plot_layout.h"

// The fitted view's axis labels over the Win32 window's margins. The
// margins are panels (and the band's text) that lie over the form's client
// area: each draws, after its background, the labels that fall on it.

// What the margins show, for the form whose client area they cover.
struct AxisLabelsShown {
  HWND form = nullptr;
  HFONT font = nullptr;
  double pixelRatio = 1;
  PlotLayout layout;  // where the plot area lies, in units
  std::vector<AxisLabel> scores;
  std::vector<AxisLabel> turns;
};

void SetAxisLabelsShown(const AxisLabelsShown& shown);
// The screen pixels a unit takes in the margins.
double MarginsPixelRatio();

// Draws the labels that fall on the margin's window, in the button text colour.
void PaintAxisLabels(HWND margin, HDC dc);
