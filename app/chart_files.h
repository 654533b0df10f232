#pragma once

#include "app/chart_document.h"
#include "app/form_view.h"
#include "chart/chart_scene.h"
#include "platform/clipboard/clipboard.h"
#include "platform/dialogs/dialogs.h"

// The chart as a file and on the clipboard: the figure shown, laid out for
// the client area with the file font's text, as render lays it out.
class ChartFiles {
 public:
  ChartFiles(FormView& view, ChartDocument& document, Dialogs& dialogs, Clipboard& clipboard);

  // Asks for a file name and writes the chart there, as PNG or SVG by its
  // ending (PNG, with ".png" added, for any other); a file that cannot be
  // written is named with the system's reason, and stays as it was.
  void SaveChartAsClick();
  void CopyChartClick();

 private:
  ChartScene ChartForFile();
  // The dialog offers the name of the chart shown, in the folder a chart
  // was saved in last, or else beside the save.
  void SuggestChartFileName();

  FormView& view_;
  ChartDocument& document_;
  Dialogs& dialogs_;
  Clipboard& clipboard_;
  TSaveDialog SaveChartDialog;
};
