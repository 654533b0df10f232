#pragma once

#include <QMainWindow>

#include <string>

#include "chart/score_chart.h"
#include "platform/dialogs/dialogs.h"

class ClientSurface;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolButton;
class RegistryStore;
class TMemo;

inline constexpr char kApplicationTitle[] = "Tallyscope";

// The program's one window: a chart of the score series, framed by margin
// panels, with the maximum-score box, "Clear" and the Open command.
class TFormMain final : public QMainWindow {
 public:
  TFormMain(Dialogs& dialogs, RegistryStore& registry);
  ~TFormMain() override;

  // The controls, in the form's order.
  QWidget* PanelTop;
  TOpenDialog OpenDialog;
  QMenuBar* MainMenu1;
  QMenu* File1;
  QAction* N1;
  QAction* Exit;
  QAction* Open;
  QWidget* PanelRight;
  QWidget* PanelLeft;
  QWidget* PanelBottom;
  QWidget* PanelLeftCorner;
  QWidget* PanelRightCorner;
  // The plot area's lowered frame (BevelGraph) is painted by the client
  // surface after every full repaint.
  QWidget* PanelMax;
  QWidget* Panel0;
  QLabel* LabelMax;
  QLabel* LabelZero;
  TMemo* MemoMaxScore;
  QLabel* Label1;
  QWidget* PanelOpenButton;
  QWidget* PanelTopLeft;
  QWidget* PanelTopRight;
  QToolButton* ButtonOpen;
  QPushButton* ButtonClear;
  TColorDialog ColorDialog;

  // The chart: ScoreSeries, GraphHeight, GraphWidth and MaxScore.
  ChartState Chart;

  void FormCreate(QObject* Sender);
  void FormPaint(QObject* Sender);
  void FormResize(QObject* Sender);
  void MemoMaxScoreChange(QObject* Sender);
  void MemoMaxScoreEnter(QObject* Sender);
  void ButtonClearClick(QObject* Sender);
  void ExitClick(QObject* Sender);
  void OpenClick(QObject* Sender);
  void LoadSaveFile(QObject* Sender);
  void FillReferenceCurve(QObject* Sender);
  void LocateSavesFolder(QObject* Sender);

  // Opens FileName as the Open command does, without its two dialogs, once
  // the event loop runs: after the window's first full paint, which creating
  // and showing it have queued. The open dialog offers the file next.
  void OpenFromCommandLine(const std::string& FileName);

  ClientSurface& Surface() const { return *surface_; }

 private:
  void BuildControls();
  void BuildMenu();
  void AlignControls();
  void WireEvents();
  void FocusMoved(QWidget* now);
  void Invalidate();
  // Runs an event handler; an exception that escapes it is shown in the
  // error box and the program goes on.
  void Raise(void (TFormMain::*handler)(QObject*), QObject* sender);

  Dialogs& dialogs_;
  RegistryStore& registry_;
  ClientSurface* surface_;
  QWidget* activeControl_ = nullptr;  // the control that last held the focus
};

// The main window, set before its creation code runs.
extern TFormMain* FormMain;
