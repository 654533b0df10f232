#include "app/form_main.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <exception>
#include <string>

#include "app/client_surface.h"
#include "app/glyphs.h"
#include "app/saves_folder.h"
#include "chart/max_score_text.h"
#include "platform/qt/application.h"
#include "platform/qt/memo.h"
#include "save/load_save.h"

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
    : OpenDialog(dialogs), ColorDialog(dialogs), dialogs_(dialogs), registry_(registry) {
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
  OpenDialog.Filter = "Civ III Save (.SAV)|*.SAV";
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
  surface_->OnPaint = [this] { Raise(&TFormMain::FormPaint, this); };
  surface_->OnResize = [this] {
    AlignControls();
    Raise(&TFormMain::FormResize, this);
  };
  connect(MemoMaxScore, &QPlainTextEdit::textChanged, this,
          [this] { Raise(&TFormMain::MemoMaxScoreChange, MemoMaxScore); });
  connect(ButtonClear, &QPushButton::clicked, this, [this] { Raise(&TFormMain::ButtonClearClick, ButtonClear); });
  connect(ButtonOpen, &QToolButton::clicked, this, [this] { Raise(&TFormMain::OpenClick, ButtonOpen); });
  connect(Open, &QAction::triggered, this, [this] { Raise(&TFormMain::OpenClick, Open); });
  connect(Exit, &QAction::triggered, this, [this] { Raise(&TFormMain::ExitClick, Exit); });
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusMoved(now); });
}

// The memo's enter and exit events follow the form's active control: they
// run when the focus moves between the memo and "Clear", or first comes to
// the memo, but not when the whole window loses or regains the focus.
void TFormMain::FocusMoved(QWidget* now) {
  if ((now != MemoMaxScore && now != ButtonClear) || now == activeControl_) return;
  QWidget* const previous = activeControl_;
  activeControl_ = now;
  if (previous == MemoMaxScore) Raise(&TFormMain::MemoMaxScoreChange, MemoMaxScore);
  if (now == MemoMaxScore) Raise(&TFormMain::MemoMaxScoreEnter, MemoMaxScore);
}

void TFormMain::Raise(void (TFormMain::*handler)(QObject*), QObject* sender) {
  try {
    (this->*handler)(sender);
  } catch (const std::exception& error) {
    ShowExceptionBox(dialogs_, kApplicationTitle, error);
  }
}

void TFormMain::Invalidate() { surface_->Invalidate(); }

void TFormMain::FormCreate(QObject* Sender) {
  LocateSavesFolder(Sender);
  Chart.MaxScore = 30000;
  MemoMaxScore->SetText(std::to_string(Chart.MaxScore));  // runs MemoMaxScoreChange at once
  LabelMax->setText(QString::number(Chart.MaxScore));
  Invalidate();
  FillReferenceCurve(Sender);
  FormPaint(Sender);
}

void TFormMain::FormPaint(QObject*) {
  ::FormPaint(Chart, surface_->PictureCanvas(), FormMain->Surface().width(), FormMain->Surface().height(),
              ColorDialog.Color);
  surface_->update();
}

void TFormMain::FormResize(QObject* Sender) {
  Invalidate();
  FormPaint(Sender);
}

void TFormMain::MemoMaxScoreChange(QObject* Sender) {
  Chart.MaxScore = MaxScoreFromText(MemoMaxScore->Text());
  LabelMax->setText(QString::number(Chart.MaxScore));
  Invalidate();
  FillReferenceCurve(Sender);
  FormPaint(Sender);
}

void TFormMain::MemoMaxScoreEnter(QObject*) { MemoMaxScore->selectAll(); }

void TFormMain::ButtonClearClick(QObject* Sender) {
  Invalidate();
  FillReferenceCurve(Sender);
  FormPaint(Sender);
}

void TFormMain::ExitClick(QObject*) { close(); }

void TFormMain::FillReferenceCurve(QObject*) { ::FillReferenceCurve(Chart); }

void TFormMain::LocateSavesFolder(QObject*) {
  ::LocateSavesFolder(
      registry_, [this](const std::string& text) { dialogs_.ShowMessage(text); }, OpenDialog.InitialDir);
}

// Cancel in either dialog does not stop the command: the file chosen
// before (if any) is read again, in the colour chosen before.
void TFormMain::OpenClick(QObject* Sender) {
  OpenDialog.Execute();
  ColorDialog.Execute();
  LoadSaveFile(Sender);
  FormPaint(Sender);
}

void TFormMain::OpenFromCommandLine(const std::string& FileName) {
  QTimer::singleShot(0, this, [this, FileName] {
    OpenDialog.FileName = FileName;
    Raise(&TFormMain::LoadSaveFile, this);
    Raise(&TFormMain::FormPaint, this);
  });
}

// Loads the chosen save into the series and draws it over the chart. A
// file that cannot be read is named in a message, unless no file was ever
// chosen; a file that is read but is not a save stays silent.
void TFormMain::LoadSaveFile(QObject* Sender) {
  const LoadResult result = LoadSave(OpenDialog.FileName, Chart.ScoreSeries);
  FormPaint(Sender);
  const bool silent = result.outcome == LoadOutcome::Loaded || result.outcome == LoadOutcome::NotASave ||
                      OpenDialog.FileName.empty();
  if (!silent) dialogs_.ShowMessage(DescribeLoadFailure(result.outcome, OpenDialog.FileName));
}
