/*
 * Lays out the document's figure for the view's client size and sends the result to a file or the
 * clipboard. Both commands build the scene anew at the moment of the click and show a message on
 * failure. The dialog object lives as long as this one, so its last file name supplies the next
 * folder.
 */
#include "app/chart_files.h"

#include "chart/chart_export.h"
#include "platform/utf8_path.h"

ChartFiles::ChartFiles(FormView& view, ChartDocument& document, Dialogs& dialogs, Clipboard& clipboard)
    : view_(view), document_(document), dialogs_(dialogs), clipboard_(clipboard), SaveChartDialog(dialogs) {
  SaveChartDialog.Filter = "PNG image (.png)|*.png|SVG drawing (.svg)|*.svg";
}

ChartScene ChartFiles::ChartForFile() {
  return FileScene(document_.FigureNow(), view_.ClientWidth(), view_.ClientHeight());
}

void ChartFiles::SaveChartAsClick() {
  SuggestChartFileName();
  if (!SaveChartDialog.Execute()) return;
  // Completed before writing, so a failure message names the real target: "a.jpg" becomes
  // "a.jpg.png".
  if (!ChartFileTypeOf(SaveChartDialog.FileName)) SaveChartDialog.FileName += ".png";
  const std::string& fileName = SaveChartDialog.FileName;
  const FileWriteResult written = WriteChart(fileName, ChartForFile(), view_.PixelRatio());
  if (!written) dialogs_.ShowMessage(DescribeWriteFailure(fileName, written));
}

void ChartFiles::SuggestChartFileName() {
  const std::string name = document_.ChartFileName();
  // With no save shown, the dialog keeps whatever name it held.
  if (name.empty()) return;
  const std::string folder =
      SaveChartDialog.FileName.empty() ? FolderOf(document_.SeriesFile()) : FolderOf(SaveChartDialog.FileName);
  SaveChartDialog.FileName = Utf8FromPath(PathFromUtf8(folder) / PathFromUtf8(name));
}

void ChartFiles::CopyChartClick() {
  if (!clipboard_.SetImage(ShownPicture(ChartForFile(), view_.PixelRatio()))) {
    dialogs_.ShowMessage("Cannot put the chart on the clipboard: another program holds it.");
  }
}
