#pragma once

#include <QMainWindow>

#include <map>
#include <string>

#include "app/chart_window.h"
#include "app/form_layout.h"
#include "app/form_view.h"
#include "platform/clipboard/qt_clipboard.h"
#include "platform/watch/qt_folder_change_notifier.h"
#include "platform/tasks/qt_task_runner.h"
#include "platform/watch/qt_one_shot_timer.h"

class ClientSurface;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolButton;
class TLabel;
class TMemo;

// The program's one window on Qt Widgets: the chart's picture framed by
// margins, with the maximum-score box, "Clear" and the Open command on them.
// What it does lives in ChartWindow; this class builds the controls and the
// menus from the form's tables, reports their events and shows what it is
// asked to.
class TFormMain final : public QMainWindow, private FormView {
 public:
  TFormMain(Dialogs& dialogs, RegistryStore& registry, SettingsStore& settings);
  ~TFormMain() override;

 private:
  // The platform parts the window follows folders, loads saves and copies
  // the chart with; made before it and gone after it.
  QtFolderChangeNotifier notifier_;
  QtOneShotTimer timer_;
  QtTaskRunner tasks_;
  QtClipboard clipboard_;
  ChartWindow window_;

 public:
  // The controls, in the form's order.
  QWidget* PanelTop = nullptr;
  QMenuBar* MainMenu1 = nullptr;
  QMenu* File1 = nullptr;
  QAction* N1 = nullptr;
  QAction* Exit = nullptr;
  QAction* Open = nullptr;
  // Beyond the form: the bottom band's text.
  QWidget* PanelRight = nullptr;
  QWidget* PanelLeft = nullptr;
  QWidget* PanelBottom = nullptr;
  QWidget* PanelLeftCorner = nullptr;
  QWidget* PanelRightCorner = nullptr;
  // The plot area's lowered frame (BevelGraph) is painted into the picture
  // after every full repaint.
  QWidget* PanelMax = nullptr;
  QWidget* Panel0 = nullptr;
  TLabel* LabelMax = nullptr;
  TLabel* LabelZero = nullptr;
  TMemo* MemoMaxScore = nullptr;
  QLabel* Label1 = nullptr;
  QWidget* PanelOpenButton = nullptr;
  QWidget* PanelTopLeft = nullptr;
  QWidget* PanelTopRight = nullptr;
  QToolButton* ButtonOpen = nullptr;
  QPushButton* ButtonClear = nullptr;

  // The menu item of a command, the form's and the program's further ones.
  QAction* Action(Command command) const { return actions_.at(command); }

  void FormCreate(QObject* Sender);
  void OpenFromCommandLine(const std::string& FileName) { window_.OpenFromCommandLine(FileName); }
  const ChartWindow& Chart() const { return window_; }
  // Takes what the program was started with and draws it before the window
  // first shows (see ChartWindow::StartDrawn).
  void StartFromCommandLine(const CommandLine& line);

  ClientSurface& Surface() const { return *surface_; }
  // The window the pointer's tip shows in.
  const QLabel& Tip() const { return *tip_; }

 protected:
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void BuildControls();
  QWidget* NewControl(const ControlSpec& control, QWidget* parent);
  void BuildMenu();
  void AlignControls();
  void FitOntoScreen();
  void WireEvents();
  FocusTarget FocusTargetOf(const QWidget* widget) const;

  // FormView
  std::string MemoText() const override;
  void SetMemoText(const std::string& text) override;
  void SelectAllOfMemo() override;
  void SetMaxLabel(const std::string& caption) override;
  void SetChecked(Command command, bool checked) override;
  void SetEnabled(Command command, bool enabled) override;
  void SetMargins(const FormMargins& margins) override;
  void ShowMarginText(const MarginPicture& picture) override;
  int TextWidth(const std::string& text) const override;
  int TextHeight() const override;
  void ShowTip(const std::vector<TipLine>& lines, Point pointer) override;
  void HideTip() override;
  Color BandColor() const override;
  int ClientWidth() const override;
  int ClientHeight() const override;
  double PixelRatio() const override;
  Image& Picture() override;
  void Update() override;
  void Post(std::function<void()> task) override;
  void Close() override;

  ClientSurface* surface_ = nullptr;
  QLabel* tip_ = nullptr;  // the pointer's tip
  std::map<ControlId, QWidget*> controls_;
  std::map<Command, QAction*> actions_;
  FormMargins margins_;
  bool framed_ = false;  // the window manager's frame has been seen
};

// The main window, set before its creation code runs.
extern TFormMain* FormMain;
