#include "app/qt/form_main.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QMimeData>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>

#include "app/form_look.h"
#include "app/qt/client_surface.h"
#include "app/qt/glyphs.h"
#include "app/qt/label.h"
#include "platform/drop/qt_dropped_files.h"
#include "platform/qt/memo.h"

TFormMain* FormMain = nullptr;

namespace {

constexpr QSize kClientSize(kDesignClientSize, kDesignClientSize);

// A panel that holds controls. The margins it lies on are painted by the
// client surface in the desktop's window colour, and the captions on them
// are in its text colour: both follow the desktop's theme, light or dark,
// while the plot area stays the chart's own picture.
QWidget* NewPanel(QWidget* parent) { return new QWidget(parent); }

// The form's font, in Qt's units (pixels at 96 dots an inch, which Qt
// scales to the screen).
QFont FormFont() {
  QFont font;
  font.setFamilies(QStringList(kFormFontFamilies.begin(), kFormFontFamilies.end()));
  font.setPixelSize(FormFontPixels(96));
  return font;
}

QRect QRectOf(const Rect& r) { return QRect(r.left, r.top, r.width, r.height); }

// The window the pointer's tip shows in: a tooltip's look, in the
// desktop's tooltip colours, never taking the focus.
QLabel* NewTipWindow(QWidget* owner) {
  auto* tip = new QLabel(owner, Qt::ToolTip);
  tip->setPalette(QToolTip::palette());
  tip->setAutoFillBackground(true);
  tip->setFrameStyle(QFrame::Box | QFrame::Plain);
  tip->setMargin(3);
  tip->setTextFormat(Qt::RichText);
  tip->setAttribute(Qt::WA_ShowWithoutActivating);
  return tip;
}

}  // namespace

TFormMain::TFormMain(Dialogs& dialogs, RegistryStore& registry, SettingsStore& settings)
    : window_(*this, {dialogs, registry, notifier_, timer_, tasks_, clipboard_, settings}) {
  setWindowTitle(kWindowTitle);
  setWindowIcon(ProgramIcon());
  setFont(FormFont());
  surface_ = new ClientSurface(kClientSize, this);
  tip_ = NewTipWindow(this);
  surface_->setMinimumSize(kClientSize);  // the window can grow, but not below its design
  setCentralWidget(surface_);
  setAcceptDrops(true);
  BuildControls();
  BuildMenu();
  WireEvents();
  resize(sizeHint());  // the client area at its design size, whatever the screen's
  move(kFormPosition.x, kFormPosition.y);
  FitOntoScreen();
  AlignControls();
  MemoMaxScore->setFocus();  // the first control in the tab order
}

// Closing the window moves the application's focus while the window is being
// destroyed: stop following it first, so that no handler runs on the parts
// of the window already gone.
TFormMain::~TFormMain() { disconnect(qApp, &QApplication::focusChanged, this, nullptr); }

void TFormMain::FormCreate(QObject*) { window_.FormCreate(); }

void TFormMain::StartFromCommandLine(const CommandLine& line) {
  window_.StartFromCommandLine(line);
  QElapsedTimer waited;
  waited.start();
  while (!window_.StartDrawn() && waited.elapsed() < ChartWindow::kLongestStartMilliseconds) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
}

// On a screen whose work area cannot hold the design's client area with the
// menu bar and the window's frame (a small screen at a large scale), the
// client area may be as small as the work area leaves it, and the window
// shrinks onto the work area.
void TFormMain::FitOntoScreen() {
  const QRect work = screen()->availableGeometry();
  const QSize frame = frameGeometry().size() - size();
  const QSize room = work.size() - frame - QSize(0, menuBar()->sizeHint().height());
  const ClientSize smallest =
      SmallestClientSize({kDesignClientSize, kDesignClientSize}, {room.width(), room.height()});
  surface_->setMinimumSize(smallest.width, smallest.height);
  layout()->activate();  // the window's own minimum follows at once
  if (isMaximized() || isFullScreen()) return;
  const QRect placed = frameGeometry();
  const Rect kept = KeptOnWorkArea({placed.x(), placed.y(), placed.width(), placed.height()},
                                   {work.x(), work.y(), work.width(), work.height()});
  if (kept.width != placed.width() || kept.height != placed.height()) resize(QSize(kept.width, kept.height) - frame);
  if (kept.left != placed.left() || kept.top != placed.top()) move(kept.left, kept.top);
}

// The window manager frames the window once it is shown: then it is fitted
// once more, with its frame.
void TFormMain::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  if (framed_ || frameGeometry() == geometry()) return;
  framed_ = true;
  FitOntoScreen();
}

// Minimising and restoring leave the window's size as it was, so no resize
// event comes; they run the resize handling all the same, as maximising does.
// Another font places the controls anew around the captions' new widths.
void TFormMain::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::FontChange && surface_) AlignControls();
  if (event->type() != QEvent::WindowStateChange) return;
  const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
  if ((before | windowState()).testFlag(Qt::WindowMinimized)) window_.OnResized();
}

// Files dragged over the window may be dropped on it; they open as saves.
void TFormMain::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TFormMain::dropEvent(QDropEvent* event) {
  window_.OnFilesDropped(DroppedFiles(*event->mimeData()));
  event->acceptProposedAction();
}

// Every control from the form's table, each in its parent, then the
// controls' fields.
void TFormMain::BuildControls() {
  for (const ControlSpec& control : FormControls()) {
    QWidget* parent = control.parent == kForm ? surface_ : controls_.at(control.parent);
    controls_[control.id] = NewControl(control, parent);
  }
  const auto control = [this](ControlId id) { return controls_.at(id); };
  PanelTop = control(kPanelTop);
  Label1 = static_cast<QLabel*>(control(kLabel1));
  MemoMaxScore = static_cast<TMemo*>(control(kMemoMaxScore));
  PanelTopRight = control(kPanelTopRight);
  PanelOpenButton = control(kPanelOpenButton);
  ButtonOpen = static_cast<QToolButton*>(control(kButtonOpen));
  PanelTopLeft = control(kPanelTopLeft);
  ButtonClear = static_cast<QPushButton*>(control(kButtonClear));
  PanelRight = control(kPanelRight);
  PanelLeft = control(kPanelLeft);
  PanelMax = control(kPanelMax);
  LabelMax = static_cast<TLabel*>(control(kLabelMax));
  Panel0 = control(kPanel0);
  LabelZero = static_cast<TLabel*>(control(kLabelZero));
  PanelBottom = control(kPanelBottom);
  PanelLeftCorner = control(kPanelLeftCorner);
  PanelRightCorner = control(kPanelRightCorner);
  Label1->raise();  // a wide font takes it over the corner panel, which is as plain as the band
  // The pointer's moves over the margins that hold no control reach the
  // client surface, which thus knows when the pointer leaves the plot area.
  for (QWidget* margin : {PanelLeft, PanelRight, PanelBottom}) margin->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Only the memo and "Clear" take the focus, the memo first.
  setTabOrder(MemoMaxScore, ButtonClear);
}

QWidget* TFormMain::NewControl(const ControlSpec& control, QWidget* parent) {
  const QRect design(control.design.left, control.design.top, control.design.width, control.design.height);
  switch (control.kind) {
    case ControlKind::Panel:
      return NewPanel(parent);
    case ControlKind::Label:
      // A label along its panel's top or bottom spans the panel; a free one
      // lies where the form places it.
      if (control.align == Align::None) return new QLabel(control.caption, parent);
      return new TLabel(control.caption, control.align == Align::Top ? TLabel::Edge::Top : TLabel::Edge::Bottom,
                        parent);
    case ControlKind::Memo: {
      auto* memo = new TMemo(parent);
      memo->setGeometry(design);
      return memo;
    }
    case ControlKind::PushButton: {
      auto* button = new QPushButton(control.caption, parent);
      button->setGeometry(design);
      button->setFocusPolicy(Qt::StrongFocus);
      // Enter clicks it while it has the focus, as Space does.
      button->setAutoDefault(true);
      return button;
    }
    case ControlKind::SpeedButton: {
      // The form's one speed button, the Open command's.
      auto* button = new QToolButton(parent);
      button->setGeometry(design);
      button->setIcon(OpenGlyph());
      button->setIconSize(QSize(16, 16));
      button->setAutoRaise(true);
      button->setFocusPolicy(Qt::NoFocus);
      button->setToolTip(QString::fromStdString(PlainCaption(MenuItemOf(Command::Open).caption)));
      return button;
    }
    case ControlKind::BandText:
      break;
  }
  // The band's text area: the client surface draws the band's text under it.
  auto* bandText = new QWidget(parent);
  bandText->setAttribute(Qt::WA_TransparentForMouseEvents);
  return bandText;
}

// The menu bar from the window's table: each caption's "&" marks its access
// key, as Windows menus give them: Alt+F opens the File menu, then O or E
// picks an item.
void TFormMain::BuildMenu() {
  MainMenu1 = menuBar();
  for (const Menu& menu : MainMenu()) {
    QMenu* popup = MainMenu1->addMenu(menu.caption);
    if (!File1) File1 = popup;
    for (const MenuItem& item : menu.items) {
      if (item.separatorBefore) N1 = popup->addSeparator();
      QAction* action = popup->addAction(item.caption);
      action->setCheckable(item.checkable);
      if (item.shortcut) action->setShortcut(QKeySequence(QString::fromStdString(item.shortcut->Text())));
      actions_[item.command] = action;
    }
  }
  Open = Action(Command::Open);
  Exit = Action(Command::Exit);
}

// Places the controls as the form lays them out, in the surface's units,
// "MaxScore:" as wide as its caption in the window's font; the labels along
// their panels' edges follow their own panels.
void TFormMain::AlignControls() {
  std::vector<Rect> places = PlaceControls(surface_->width(), surface_->height(), ScreenScale(1), margins_);
  const QSize caption = Label1->sizeHint();
  WidenToCaption(places, kLabel1, caption.width(), caption.height(), ScreenScale(1));
  const auto controls = FormControls();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    if (controls[i].kind == ControlKind::Label && controls[i].align != Align::None) continue;
    controls_.at(controls[i].id)->setGeometry(QRectOf(places[i]));
  }
}

void TFormMain::WireEvents() {
  surface_->OnShow = [this] { window_.OnShown(); };
  surface_->OnPointerMove = [this](int x, int y) { window_.OnPointerMoved(x, y); };
  surface_->OnPointerLeave = [this] { window_.OnPointerLeft(); };
  surface_->OnPointerPress = [this](int x, int y) { window_.OnPointerPressed(x, y); };
  surface_->OnPointerRelease = [this](int x, int y) { window_.OnPointerReleased(x, y); };
  surface_->OnDoubleClick = [this] { window_.OnDoubleClicked(); };
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
          [this] { window_.OnEscapePressed(); });
  surface_->OnResize = [this] {
    AlignControls();
    window_.OnResized();
  };
  connect(MemoMaxScore, &QPlainTextEdit::textChanged, this, [this] { window_.OnMemoChanged(); });
  connect(ButtonClear, &QPushButton::clicked, this, [this] { window_.OnClearClicked(); });
  connect(ButtonOpen, &QToolButton::clicked, this, [this] { window_.OnOpenClicked(); });
  for (const Menu& menu : MainMenu()) {
    for (const MenuItem& item : menu.items) {
      connect(Action(item.command), &QAction::triggered, this,
              [this, command = item.command] { window_.OnMenuCommand(command); });
    }
  }
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) { window_.OnFocusMoved(FocusTargetOf(now)); });
}

FocusTarget TFormMain::FocusTargetOf(const QWidget* widget) const {
  if (widget == MemoMaxScore) return FocusTarget::Memo;
  if (widget == ButtonClear) return FocusTarget::Clear;
  return FocusTarget::Other;
}

std::string TFormMain::MemoText() const { return MemoMaxScore->Text(); }

void TFormMain::SetMemoText(const std::string& text) {
  const QSignalBlocker quiet(MemoMaxScore);
  MemoMaxScore->SetText(text);
}

void TFormMain::SelectAllOfMemo() { MemoMaxScore->selectAll(); }

void TFormMain::SetMaxLabel(const std::string& caption) { LabelMax->SetCaption(QString::fromStdString(caption)); }

void TFormMain::SetChecked(Command command, bool checked) { Action(command)->setChecked(checked); }

void TFormMain::SetEnabled(Command command, bool enabled) { Action(command)->setEnabled(enabled); }

void TFormMain::SetMargins(const FormMargins& margins) {
  margins_ = margins;
  surface_->SetMargins(margins);
  AlignControls();
}

void TFormMain::ShowMarginText(const MarginPicture& picture) {
  LabelMax->setVisible(picture.scaleCaptionsShown);
  LabelZero->setVisible(picture.scaleCaptionsShown);
  surface_->SetMarginText(picture);
}

int TFormMain::TextWidth(const std::string& text) const {
  return surface_->fontMetrics().horizontalAdvance(QString::fromStdString(text));
}

int TFormMain::TextHeight() const { return surface_->fontMetrics().height(); }

// In the tip window of the window's own, where the form places the tip,
// moved along with the pointer.
void TFormMain::ShowTip(const std::vector<TipLine>& lines, Point pointer) {
  // Each line whole, as wide as it needs: rich text wraps otherwise.
  tip_->setText("<p style=\"white-space:pre\">" + QString::fromStdString(TipRichText(lines)) + "</p>");
  tip_->adjustSize();
  const QPoint at = surface_->mapToGlobal(QPoint(pointer.x, pointer.y));
  const QRect work = screen()->availableGeometry();
  const Rect place = TipPlace({at.x(), at.y()}, {tip_->width(), tip_->height()},
                              {work.x(), work.y(), work.width(), work.height()}, ScreenScale(1));
  tip_->move(place.left, place.top);
  tip_->show();
}

void TFormMain::HideTip() { tip_->hide(); }

Color TFormMain::BandColor() const {
  const QColor band = palette().color(QPalette::Window);
  return {static_cast<std::uint8_t>(band.red()), static_cast<std::uint8_t>(band.green()),
          static_cast<std::uint8_t>(band.blue())};
}

int TFormMain::ClientWidth() const { return surface_->width(); }

int TFormMain::ClientHeight() const { return surface_->height(); }

double TFormMain::PixelRatio() const { return surface_->PixelRatio(); }

Image& TFormMain::Picture() { return surface_->Picture(); }

void TFormMain::Update() { surface_->update(); }

void TFormMain::Post(std::function<void()> task) { QTimer::singleShot(0, this, std::move(task)); }

void TFormMain::Close() { close(); }
