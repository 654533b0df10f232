#include "app/qt/form_main.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>

#include "app/qt/client_surface.h"
#include "app/qt/glyphs.h"
#include "platform/qt/memo.h"

TFormMain* FormMain = nullptr;

namespace {

constexpr QSize kClientSize(540, 540);
constexpr QPoint kScreenPosition(191, 81);
constexpr int kBand = 41;  // the margin panels' thickness

// A flat panel in the button-face colour.
QWidget* NewPanel(QWidget* parent) {
  auto* panel = new QWidget(parent);
  QPalette palette = panel->palette();
  palette.setColor(QPalette::Window, QColor(clBtnFace.red, clBtnFace.green, clBtnFace.blue));
  panel->setPalette(palette);
  panel->setAutoFillBackground(true);
  return panel;
}

QLabel* NewLabel(const QString& caption, Qt::Alignment alignment, QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setAlignment(alignment);
  return label;
}

QFont FormFont() {
  QFont font;
  font.setFamilies({"MS Sans Serif", "Microsoft Sans Serif", "Tahoma", "Liberation Sans", "Nimbus Sans",
                    "DejaVu Sans"});
  font.setPixelSize(11);
  return font;
}

}  // namespace

TFormMain::TFormMain(Dialogs& dialogs, RegistryStore& registry)
    : window_(*this, dialogs, registry),
      OpenDialog(window_.OpenDialog),
      ColorDialog(window_.ColorDialog),
      Chart(window_.Chart) {
  setWindowTitle("Tallyscope v.02");
  setWindowIcon(ProgramIcon());
  setFont(FormFont());
  surface_ = new ClientSurface(kClientSize, this);
  setCentralWidget(surface_);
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

void TFormMain::BuildControls() {
  PanelTop = NewPanel(surface_);
  Label1 = NewLabel("MaxScore:", Qt::AlignLeft | Qt::AlignTop, PanelTop);
  Label1->setGeometry(40, 14, 51, 13);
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
  ButtonClear = new QPushButton("Clear", PanelTop);
  ButtonClear->setGeometry(224, 8, 75, 25);
  ButtonClear->setFocusPolicy(Qt::StrongFocus);
  ButtonClear->setAutoDefault(false);

  PanelRight = NewPanel(surface_);
  PanelLeft = NewPanel(surface_);
  PanelMax = NewPanel(PanelLeft);
  LabelMax = NewLabel("", Qt::AlignHCenter | Qt::AlignTop, PanelMax);
  Panel0 = NewPanel(PanelLeft);
  LabelZero = NewLabel("0", Qt::AlignHCenter | Qt::AlignBottom, Panel0);
  PanelBottom = NewPanel(surface_);
  PanelLeftCorner = NewPanel(PanelBottom);
  PanelRightCorner = NewPanel(PanelBottom);

  // Only the memo and "Clear" take the focus, the memo first.
  setTabOrder(MemoMaxScore, ButtonClear);
}

void TFormMain::BuildMenu() {
  MainMenu1 = menuBar();
  File1 = MainMenu1->addMenu("File");
  Open = File1->addAction("Open Civ III Save");
  N1 = File1->addSeparator();
  Exit = File1->addAction("Exit");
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
  PanelLeft->setGeometry(0, kBand, kBand, middle);
  PanelRight->setGeometry(width - kBand, kBand, kBand, middle);
  PanelMax->setGeometry(0, 0, kBand, kBand);
  LabelMax->setGeometry(0, 0, kBand, 13);
  Panel0->setGeometry(0, middle - kBand, kBand, kBand);
  LabelZero->setGeometry(0, 29, kBand, 12);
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

void TFormMain::SetMaxLabel(const std::string& caption) { LabelMax->setText(QString::fromStdString(caption)); }

void TFormMain::ShowInBottomBand(const BandContent&) {}

void TFormMain::SetChecked(MenuCheck, bool) {}

int TFormMain::ClientWidth() const { return surface_->width(); }

int TFormMain::ClientHeight() const { return surface_->height(); }

double TFormMain::PixelRatio() const { return surface_->PixelRatio(); }

Image& TFormMain::Picture() { return surface_->Picture(); }

void TFormMain::Update() { surface_->update(); }

void TFormMain::Post(std::function<void()> task) { QTimer::singleShot(0, this, std::move(task)); }

void TFormMain::Close() { close(); }
