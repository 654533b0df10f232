#include "app/qt/form_main.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include "app/qt/band_text.h"
#include "app/qt/client_surface.h"
#include "app/qt/glyphs.h"
#include "platform/drop/qt_dropped_files.h"
#include "platform/qt/label.h"
#include "platform/qt/memo.h"

TFormMain* FormMain = nullptr;

namespace {

constexpr QSize kClientSize(540, 540);
constexpr QPoint kScreenPosition(191, 81);
constexpr int kBand = 41;  // the margin panels' thickness

// A panel that holds controls. The margins it lies on are painted by the
// client surface in the desktop's window colour, and the captions on them
// are in its text colour: both follow the desktop's theme, light or dark,
// while the plot area stays the chart's own picture.
QWidget* NewPanel(QWidget* parent) { return new QWidget(parent); }

QFont FormFont() {
  QFont font;
  font.setFamilies({"MS Sans Serif", "Microsoft Sans Serif", "Tahoma", "Liberation Sans", "Nimbus Sans",
                    "DejaVu Sans"});
  font.setPixelSize(11);
  return font;
}

}  // namespace

TFormMain::TFormMain(Dialogs& dialogs, RegistryStore& registry)
    : window_(*this, {dialogs, registry, notifier_, timer_, clipboard_}) {
  setWindowTitle(kWindowTitle);
  setWindowIcon(ProgramIcon());
  setFont(FormFont());
  surface_ = new ClientSurface(kClientSize, this);
  surface_->setMinimumSize(kClientSize);  // the window can grow, but not below its design
  setCentralWidget(surface_);
  setAcceptDrops(true);
  BuildControls();
  BuildMenu();
  WireEvents();
  resize(sizeHint());  // the client area at its design size, whatever the screen's
  move(kScreenPosition);
  AlignControls();
  MemoMaxScore->setFocus();  // the first control in the tab order
}

// Closing the window moves the application's focus while the window is being
// destroyed: stop following it first, so that no handler runs on the parts
// of the window already gone.
TFormMain::~TFormMain() { disconnect(qApp, &QApplication::focusChanged, this, nullptr); }

void TFormMain::FormCreate(QObject*) { window_.FormCreate(); }

// Minimising and restoring leave the window's size as it was, so no resize
// event comes; they run the resize handling all the same, as maximising does.
void TFormMain::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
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

void TFormMain::BuildControls() {
  PanelTop = NewPanel(surface_);
  // Right-justified: a wider font makes it grow away from the memo it names.
  Label1 = new TLabel("MaxScore:", TLabel::Align::None, Qt::AlignRight | Qt::AlignTop, PanelTop);
  Label1->SetBounds(QRect(40, 14, 51, 13));
  MemoMaxScore = new TMemo(PanelTop);
  MemoMaxScore->setGeometry(96, 12, 57, 17);
  PanelOpenButton = NewPanel(PanelTop);
  ButtonOpen = new QToolButton(PanelOpenButton);
  ButtonOpen->setGeometry(16, 8, 25, 25);
  ButtonOpen->setIcon(OpenGlyph());
  ButtonOpen->setIconSize(QSize(16, 16));
  ButtonOpen->setAutoRaise(true);
  ButtonOpen->setFocusPolicy(Qt::NoFocus);
  ButtonOpen->setToolTip("Open Civ III Save");
  PanelTopLeft = NewPanel(PanelTop);
  PanelTopRight = NewPanel(PanelTop);
  Label1->raise();  // a wide font takes it over the corner panel, which is as plain as the band
  ButtonClear = new QPushButton("Clear", PanelTop);
  ButtonClear->setGeometry(224, 8, 75, 25);
  ButtonClear->setFocusPolicy(Qt::StrongFocus);
  // Enter clicks it while it has the focus, as Space does.
  ButtonClear->setAutoDefault(true);

  PanelRight = NewPanel(surface_);
  PanelLeft = NewPanel(surface_);
  PanelMax = NewPanel(PanelLeft);
  LabelMax = new TLabel("", TLabel::Align::Top, Qt::AlignHCenter | Qt::AlignTop, PanelMax);
  Panel0 = NewPanel(PanelLeft);
  LabelZero = new TLabel("0", TLabel::Align::Bottom, Qt::AlignHCenter | Qt::AlignBottom, Panel0);
  PanelBottom = NewPanel(surface_);
  PanelLeftCorner = NewPanel(PanelBottom);
  PanelRightCorner = NewPanel(PanelBottom);
  BottomBandText = new BandText(PanelBottom);

  // Only the memo and "Clear" take the focus, the memo first.
  setTabOrder(MemoMaxScore, ButtonClear);
}

void TFormMain::BuildMenu() {
  MainMenu1 = menuBar();
  // Each caption's first letter is its access key, as Windows menus give
  // them: Alt+F opens the menu, then O or E picks an item.
  File1 = MainMenu1->addMenu("&File");
  Open = File1->addAction("&Open Civ III Save");
  FollowSavesFolder = File1->addAction("&Follow Saves Folder");
  FollowSavesFolder->setCheckable(true);
  SaveChartAs = File1->addAction("&Save Chart As...");
  SaveChartAs->setShortcut(QKeySequence("Ctrl+S"));
  CopyChart = File1->addAction("&Copy Chart");
  CopyChart->setShortcut(QKeySequence("Ctrl+Shift+C"));
  N1 = File1->addSeparator();
  Exit = File1->addAction("&Exit");
  View1 = MainMenu1->addMenu("&View");
  AllPlayers = View1->addAction("&All Players");
  AllPlayers->setCheckable(true);
  AllPlayers->setShortcut(QKeySequence("Ctrl+P"));
  FitToSave = View1->addAction("&Fit to Save");
  FitToSave->setShortcut(QKeySequence("Ctrl+F"));
}

// Lays the panels out as their alignment asks: bands along the top and the
// bottom, then along the left and the right of what remains.
void TFormMain::AlignControls() {
  const int width = surface_->width();
  const int height = surface_->height();
  const int middle = height - 2 * kBand;
  PanelTop->setGeometry(0, 0, width, kBand);
  PanelTopLeft->setGeometry(0, 0, kBand, kBand);
  PanelTopRight->setGeometry(width - kBand, 0, kBand, kBand);
  PanelOpenButton->setGeometry(width - 2 * kBand, 0, kBand, kBand);
  PanelBottom->setGeometry(0, height - kBand, width, kBand);
  PanelLeftCorner->setGeometry(0, 0, kBand - 1, kBand);
  PanelRightCorner->setGeometry(width - kBand, 0, kBand, kBand);
  BottomBandText->setGeometry(kBand, 0, width - 2 * kBand, kBand);
  PanelLeft->setGeometry(0, kBand, kBand, middle);
  PanelRight->setGeometry(width - kBand, kBand, kBand, middle);
  PanelMax->setGeometry(0, 0, kBand, kBand);
  Panel0->setGeometry(0, middle - kBand, kBand, kBand);
}

void TFormMain::WireEvents() {
  surface_->OnShow = [this] { window_.OnShown(); };
  surface_->OnResize = [this] {
    AlignControls();
    window_.OnResized();
  };
  connect(MemoMaxScore, &QPlainTextEdit::textChanged, this, [this] { window_.OnMemoChanged(); });
  connect(ButtonClear, &QPushButton::clicked, this, [this] { window_.OnClearClicked(); });
  connect(ButtonOpen, &QToolButton::clicked, this, [this] { window_.OnOpenClicked(); });
  connect(Open, &QAction::triggered, this, [this] { window_.OnOpenClicked(); });
  connect(Exit, &QAction::triggered, this, [this] { window_.OnExitClicked(); });
  connect(FollowSavesFolder, &QAction::triggered, this, [this] { window_.OnFollowSavesFolderClicked(); });
  connect(SaveChartAs, &QAction::triggered, this, [this] { window_.OnSaveChartAsClicked(); });
  connect(CopyChart, &QAction::triggered, this, [this] { window_.OnCopyChartClicked(); });
  connect(AllPlayers, &QAction::triggered, this, [this] { window_.OnAllPlayersClicked(); });
  connect(FitToSave, &QAction::triggered, this, [this] { window_.OnFitToSaveClicked(); });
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

void TFormMain::ShowInBottomBand(const BandContent& content) { BottomBandText->SetContent(content); }

void TFormMain::SetChecked(MenuCheck item, bool checked) {
  (item == MenuCheck::AllPlayers ? AllPlayers : FollowSavesFolder)->setChecked(checked);
}

int TFormMain::ClientWidth() const { return surface_->width(); }

int TFormMain::ClientHeight() const { return surface_->height(); }

double TFormMain::PixelRatio() const { return surface_->PixelRatio(); }

Image& TFormMain::Picture() { return surface_->Picture(); }

void TFormMain::Update() { surface_->update(); }

void TFormMain::Post(std::function<void()> task) { QTimer::singleShot(0, this, std::move(task)); }

void TFormMain::Close() { close(); }
