#pragma once

#include <QMainWindow>

#include <string>

#include "app/chart_window.h"
#include "app/form_view.h"
#include "platform/clipboard/qt_clipboard.h"
#include "platform/watch/qt_folder_change_notifier.h"
#include "platform/watch/qt_one_shot_timer.h"

class BandText;
class ClientSurface;
class QAction;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolButton;
class TLabel;
class TMemo;

// The program's one window on Qt Widgets: the chart's picture framed by
// margins, with the maximum-score box, "Clear" and the Open command on them.
// What it does lives in ChartWindow; this class builds the controls, reports
// their events and shows what it is asked to.
class TFormMain final : public QMainWindow, private FormView {
 public:
  TFormMain(Dialogs& dialogs, RegistryStore& registry);
  ~TFormMain() override;

 private:
  // The platform parts the window follows folders and copies the chart with;
  // made before it and gone after it.
  QtFolderChangeNotifier notifier_;
  QtOneShotTimer timer_;
  QtClipboard clipboard_;
  ChartWindow window_;  // built before the fields below, which refer to its parts

 public:
  // The controls, in the form's order.
  QWidget* PanelTop;
  QMenuBar* MainMenu1;
  QMenu* File1;
  QAction* N1;
  QAction* Exit;
  QAction* Open;
  // Beyond the form: the File menu's further items, the View menu and the
  // bottom band's text.
  QAction* FollowSavesFolder;
  QAction* SaveChartAs;
  QAction* CopyChart;
  QMenu* View1;
  QAction* AllPlayers;
  QAction* FitToSave;
  BandText* BottomBandText;
  QWidget* PanelRight;
  QWidget* PanelLeft;
  QWidget* PanelBottom;
  QWidget* PanelLeftCorner;
  QWidget* PanelRightCorner;
  // The plot area's lowered frame (BevelGraph) is painted into the picture
  // after every full repaint.
  QWidget* PanelMax;
  QWidget* Panel0;
  TLabel* LabelMax;
  TLabel* LabelZero;
  TMemo* MemoMaxScore;
  TLabel* Label1;
  QWidget* PanelOpenButton;
  QWidget* PanelTopLeft;
  QWidget* PanelTopRight;
  QToolButton* ButtonOpen;
  QPushButton* ButtonClear;

  void FormCreate(QObject* Sender);
  void OpenFromCommandLine(const std::string& FileName) { window_.OpenFromCommandLine(FileName); }
  void StartFromCommandLine(const CommandLine& line) { window_.StartFromCommandLine(line); }

  ClientSurface& Surface() const { return *surface_; }

 protected:
  void changeEvent(QEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildControls();
  void BuildMenu();
  void AlignControls();
  void WireEvents();
  FocusTarget FocusTargetOf(const QWidget* widget) const;

  // FormView
  std::string MemoText() const override;
  void SetMemoText(const std::string& text) override;
  void SelectAllOfMemo() override;
  void SetMaxLabel(const std::string& caption) override;
  void ShowInBottomBand(const BandContent& content) override;
  void SetChecked(MenuCheck item, bool checked) override;
  int ClientWidth() const override;
  int ClientHeight() const override;
  double PixelRatio() const override;
  Image& Picture() override;
  void Update() override;
  void Post(std::function<void()> task) override;
  void Close() override;

  ClientSurface* surface_;
};

// The main window, set before its creation code runs.
extern TFormMain* FormMain;
