#pragma once

#include <windows.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/chart_window.h"
#include "app/form_view.h"
#include "app/win32/client_picture.h"
#include "app/win32/form_controls.h"
#include "app/win32/margin_text.h"
#include "app/win32/tip_window.h"
#include "platform/clipboard/win32_clipboard.h"
#include "platform/watch/win32_folder_change_notifier.h"
#include "platform/tasks/win32_task_runner.h"
#include "platform/watch/win32_one_shot_timer.h"

// The program's one window on the Win32 API: the chart's picture framed by
// margin panels, with the maximum-score memo, "Clear" and the Open command.
// What it does lives in ChartWindow; this class builds the controls, reports
// their events and shows what it is asked to.
class TFormMain final : private FormView {
 public:
  TFormMain(Dialogs& dialogs, RegistryStore& registry, SettingsStore& settings);
  ~TFormMain() override;
  TFormMain(const TFormMain&) = delete;
  TFormMain& operator=(const TFormMain&) = delete;

  HWND Handle() const { return handle_; }
  // The keys of the menu's commands, for the message loop to translate.
  HACCEL Accelerators() const { return accelerators_; }

  void FormCreate(TFormMain* Sender);
  void OpenFromCommandLine(const std::string& FileName) { window_.OpenFromCommandLine(FileName); }
  // Takes what the program was started with and draws it before the window
  // first shows (see ChartWindow::StartDrawn).
  void StartFromCommandLine(const CommandLine& line);
  // Shows the window as the program was asked to start (normal, maximised, ...).
  void Show(int showCommand);

  // The control's window.
  HWND Control(ControlId id) const;
  // The client area's picture, as the next paint shows it.
  const Image& ShownPicture() { return picture_.Picture(); }

  // The shared window, to be read.
  const ChartWindow& Chart() const { return window_; }

 private:
  static void RegisterWindowClasses(HINSTANCE instance);
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Answer(UINT message, WPARAM wParam, LPARAM lParam);
  void OnCommand(int id, int code);
  void OnMemoNotification(int code);
  void OnClearNotification(int code);
  void OnActivate(WPARAM state);
  void OnDropFiles(HDROP drop);

  void BuildControls();
  void UseFont();
  int FontHeight() const;
  static HFONT MakeFont(int height, bool outline = false);
  void SetClientSize(int width, int height);
  void LimitTrackSize(MINMAXINFO& limits) const;
  LRESULT KeepTrackSize(WINDOWPOS& position);
  void KeepOnWorkArea();
  void FitToClientArea();
  static SIZE TextExtent(HWND window, HFONT font, const std::wstring& text);
  static SIZE CaptionExtent(HWND control, HFONT font);
  void FitCaptionFont(ControlId id);
  void FollowDpi(int dpi, const RECT& suggested);
  void RunPostedTask();
  void PaintClientArea();
  void PlaceControlsAt(const ScreenScale& scale);
  // Lets the margins draw their text anew, in the form's font and scale.
  void ShowMarginTextNow();
  void OnMouseMove(LPARAM where);
  int UnitsOf(WORD pixels) const;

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
  int ClientWidth() const override { return clientWidth_; }
  int ClientHeight() const override { return clientHeight_; }
  double PixelRatio() const override { return dpi_ / 96.0; }  // the form's design is for 96 dots per inch
  Image& Picture() override { return picture_.Picture(); }
  void Update() override;
  void Post(std::function<void()> task) override;
  void Close() override;

  // The platform parts the window follows folders, loads saves and copies
  // the chart with; made before it and gone after it.
  Win32FolderChangeNotifier notifier_;
  Win32OneShotTimer timer_;
  Win32TaskRunner tasks_;
  Win32Clipboard clipboard_;
  ChartWindow window_;
  Dialogs& dialogs_;
  HWND handle_ = nullptr;
  std::vector<HWND> controls_;  // in the order of FormControls()
  HFONT font_ = nullptr;
  std::map<ControlId, HFONT> captionFonts_;  // the smaller fonts of the axis labels that need one
  HACCEL accelerators_ = nullptr;
  int dpi_ = 96;
  int clientWidth_ = 0;   // in units
  int clientHeight_ = 0;  // in units
  ClientPicture picture_;
  HWND focusWhenInactive_ = nullptr;  // the control that gets the focus back
  bool created_ = false;              // FormCreate has started: sizes are the form's events now
  bool settingMemo_ = false;          // the memo's text is being set: no change event
  bool followingDpi_ = false;         // moving to another screen scale: one fit at the end
  std::deque<std::function<void()>> posted_;
  FormMargins margins_;
  MarginTextShown marginText_;  // what the margins show
  std::unique_ptr<TipWindow> tip_;  // the pointer's tip over the plot area
  bool trackingLeave_ = false;    // WM_MOUSELEAVE asked for
};

// The main window, set before its creation code runs.
extern TFormMain* FormMain;
