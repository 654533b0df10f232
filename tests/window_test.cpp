// Drives the real main window under Qt's offscreen platform and checks what
// it shows: its controls, and its picture to the pixel.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/qt/client_surface.h"
#include "app/qt/form_main.h"
#include "chart/window_picture.h"
#include "platform/drawing/bevel.h"
#include "platform/exception.h"
#include "platform/registry/memory_registry.h"
#include "platform/qt/application.h"
#include "platform/qt/memo.h"
#include "platform/drawing/raster_canvas.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "tests/implode_encoder.h"
#include "tests/expected_picture.h"
#include "tests/failing_dialogs.h"
#include "tests/save_images.h"

namespace {

// Neither is the starting black, so a picture shows which open painted a line.
constexpr Color kRed{200, 0, 0};
constexpr Color kBlue{0, 0, 200};

// A registry whose keys fail, when read, with a platform exception that is
// not a registry one: the lookup lets it pass.
class FailingRegistry final : public RegistryStore {
 public:
  // Opening succeeds for each path, so the failure comes only when a value is read.
  std::unique_ptr<RegistryKey> OpenKey(RegistryRoot, const std::string&) override {
    return std::make_unique<FailingKey>();
  }
  std::optional<std::string> LocalPath(const std::string& path) const override { return path; }

 private:
  struct FailingKey final : RegistryKey {
    RegistryValueQuery QueryValue(const std::string&) const override {
      throw Exception("The registry is out of order");
    }
  };
};

}  // namespace

// Qt Test runs the other private slots as tests on one object, with init before and cleanup after
// each. The members therefore carry over between tests unless init resets them. The folder is not
// reset: files written by one test are still there for the next.
class WindowTest : public QObject {
  Q_OBJECT

 private:
  ScriptedDialogs dialogs_;
  MemoryRegistry registry_;
  std::unique_ptr<TApplication> application_;
  QTemporaryDir folder_;

  // FormMain is filled in by Start and set to null by cleanup, so this and Shown may be called
  // only between the two.
  TFormMain& Window() { return *FormMain; }
  const Image& Shown() { return Window().Surface().Picture(); }

  // Starts the window as the program does, with the file it was given if
  // any, shows it and waits until it is active.
  void Start(Dialogs& dialogs, RegistryStore& registry, const std::optional<std::string>& file = std::nullopt) {
    application_ = std::make_unique<TApplication>(kApplicationTitle, dialogs);
    application_->CreateForm(FormMain, dialogs, registry);
    // The file is handed over before the window is shown, yet its series must end up over the
    // first full picture, as aSaveGivenAtStartIsOpenedOverTheFirstPictureAndOfferedNext checks.
    if (file) Window().OpenFromCommandLine(*file);
    Window().show();
    QVERIFY(QTest::qWaitForWindowActive(&Window()));
    Settle();
  }

  // Lets the event loop run the queued repaints.
  static void Settle() { QTest::qWait(20); }

  std::string WriteFile(const std::string& name, const Bytes& bytes) {
    const std::string path = folder_.filePath(QString::fromStdString(name)).toStdString();
    WriteBytes(path, bytes);
    return path;
  }

  // Replaces the whole text, all lines of it; an empty string just clears the memo. The keys
  // arrive one at a time, so the memo passes through 1, 10 and 100 on the way to 1000.
  void TypeInMemo(const QString& keys) {
    QTest::keyClick(Window().MemoMaxScore, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Window().MemoMaxScore, Qt::Key_Delete);
    QTest::keyClicks(Window().MemoMaxScore, keys);
    Settle();
  }

  // Runs one open command with a scripted answer to each of its two questions; nullopt stands for
  // Cancel. The answers must be queued before the click, because click runs the handler, and with
  // it the dialogs, before it returns.
  void Open(const std::optional<std::string>& file, const std::optional<Color>& colour) {
    dialogs_.fileAnswers.push_back(file);
    dialogs_.colorAnswers.push_back(colour);
    Window().ButtonOpen->click();
    Settle();
  }

  void ExpectPicture(const Image& expected) {
    const std::string difference = FirstDifference(Shown(), expected);
    // A failed check returns from this helper only: the calling test runs on, but is still
    // reported as failed.
    QVERIFY2(difference.empty(), difference.c_str());
  }

 private slots:
  void init() {
    // Drops answers left unused, recorded questions and messages, and registry values, so that the
    // indexes and counts a test checks start from zero.
    dialogs_ = ScriptedDialogs();
    registry_ = MemoryRegistry();
    QVERIFY(folder_.isValid());
  }

  void cleanup() {
    application_.reset();
    // Cleared so that no later test can reach this test's window through the pointer.
    FormMain = nullptr;
  }

  void freshStartShowsTheReferenceCurveWithTheMemoSelectedAndFocused() {
    Start(dialogs_, registry_);
    QCOMPARE(Window().windowTitle(), QString("Tallyscope v.02"));
    QCOMPARE(Window().Surface().size(), QSize(540, 540));
    QCOMPARE(QString::fromStdString(Window().MemoMaxScore->Text()), QString("30000"));
    QCOMPARE(Window().MemoMaxScore->textCursor().selectedText(), QString("30000"));
    QCOMPARE(QApplication::focusWidget(), Window().MemoMaxScore);
    QCOMPARE(Window().LabelMax->text(), QString("30000"));
    QCOMPARE(Window().LabelZero->text(), QString("0"));
    QCOMPARE(Window().Chart.MaxScore, 30000);
    ExpectPicture(ExpectedPicture(540, 540).Repainted(ReferenceCurve(30000), 30000, clBlack).Picture());

    // 31 grid rows, 15 pixels apart, and the curve's first and last points.
    int rows = 0;
    // Both columns must be black at the same height. The sloping curve crosses them at different
    // heights, so it adds no row of its own. With the zero line at 497 as the lowest row, the top
    // one is at 497 - 30 * 15 = 47, inside the loop's range.
    for (int y = 41; y < 499; ++y) rows += Shown().PixelAt(300, y) == clBlack && Shown().PixelAt(200, y) == clBlack;
    QCOMPARE(rows, 31);
    QCOMPARE(Shown().PixelAt(42, 496), clBlack);
    QCOMPARE(Shown().PixelAt(498, 40), clBlack);  // above the plot area: the top panel hides it
    QCOMPARE(Shown().PixelAt(41, 497), clBtnShadow);  // the frame lies over the curve's start
    QVERIFY(dialogs_.messages.empty());
    QVERIFY(dialogs_.errors.empty());
  }

  void theMarginsHideWhatFallsOutsideThePlotArea() {
    Start(dialogs_, registry_);
    // grab renders the surface together with its child widgets, while Shown reads the picture
    // alone. Only the grabbed image can show that the panels cover what the picture holds beneath
    // them.
    const QImage window = Window().Surface().grab().toImage();
    const QColor face(clBtnFace.red, clBtnFace.green, clBtnFace.blue);
    // One point for each margin: left and right at the height of the zero line, top just above the
    // curve's last point at (498, 40), and bottom.
    for (const QPoint margin : {QPoint(5, 497), QPoint(520, 497), QPoint(498, 38), QPoint(270, 520)}) {
      QCOMPARE(window.pixelColor(margin), face);
    }
    QCOMPARE(window.pixelColor(300, 497), QColor(Qt::black));                    // the zero line inside
    QCOMPARE(window.pixelColor(300, 41), QColor(160, 160, 160));                 // the frame's shadow
    QCOMPARE(window.pixelColor(498, 300), QColor(255, 255, 255));                // the frame's highlight
  }

  void typingAScaleRelabelsTheAxisAndRedraws() {
    Start(dialogs_, registry_);
    // An empty text counts as 0 and is labelled so, and "12abc" counts as its leading digits, 12.
    const struct {
      QString keys;
      std::int32_t maxScore;
      QString label;
    } cases[] = {{"-5", -5, "-5"}, {"-2000", -2000, "-2000"}, {"1000", 1000, "1000"}, {"", 0, "0"},
                 {"12abc", 12, "12"}};
    // The cases share one window, so 1000 after -2000 also checks that the curve comes back after
    // scales that draw none.
    for (const auto& c : cases) {
      TypeInMemo(c.keys);
      QCOMPARE(Window().Chart.MaxScore, c.maxScore);
      QCOMPARE(Window().LabelMax->text(), c.label);
      // At a scale of 0 or less the window keeps its series but draws no line.
      ExpectPicture(ExpectedPicture(540, 540)
                        .Repainted(c.maxScore > 0 ? ReferenceCurve(c.maxScore) : SeriesSlots{}, c.maxScore, clBlack)
                        .Picture());
    }
  }

  void enterStartsASecondLineThatOnlyCountsAfterAnEmptyFirstOne() {
    Start(dialogs_, registry_);
    TypeInMemo("500");
    QTest::keyClick(Window().MemoMaxScore, Qt::Key_Return);
    QTest::keyClicks(Window().MemoMaxScore, "9");
    Settle();
    QCOMPARE(QString::fromStdString(Window().MemoMaxScore->Text()), QString("500\r\n9"));
    // The line break ends the number, so the 9 on the second line does not make it 5009.
    QCOMPARE(Window().Chart.MaxScore, 500);

    TypeInMemo("");
    QTest::keyClick(Window().MemoMaxScore, Qt::Key_Return);
    QTest::keyClicks(Window().MemoMaxScore, "700");
    Settle();
    // The text now starts with the line break, which is passed over before the number, so the
    // second line gives the scale.
    QCOMPARE(Window().Chart.MaxScore, 700);
    QCOMPARE(Window().LabelMax->text(), QString("700"));
  }

  void openDrawsEachSaveOverTheChartUntilARepaint() {
    Start(dialogs_, registry_);
    const std::vector<std::int32_t> first = RisingScores(100, 1000, 150);
    const std::vector<std::int32_t> second = RisingScores(60, 3000, 400);
    Open(WriteFile("first.SAV", SaveImage(first)), kRed);
    Open(WriteFile("second.SAV", SaveImage(second)), kBlue);
    // Each question offers the colour in use: black at first, then the red chosen for the first
    // save.
    QCOMPARE(dialogs_.colorQuestions, (std::vector<Color>{clBlack, kRed}));
    // Repainted stands for a full repaint, which shows a single series, and each PaintedOver for
    // what one open command adds on top. The order must follow the opens, since a later line
    // covers an earlier one where they cross.
    ExpectPicture(ExpectedPicture(540, 540)
                      .Repainted(ReferenceCurve(30000), 30000, clBlack)
                      .PaintedOver(SeriesOf(first), 30000, kRed)
                      .PaintedOver(SeriesOf(second), 30000, kBlue)
                      .Picture());

    // Maximising or resizing repaints in full: the second save alone.
    Window().resize(Window().size() + QSize(260, 60));
    Settle();
    // The window grew by a difference, so whatever surrounds the surface does not matter: 540 +
    // 260 = 800 and 540 + 60 = 600.
    QCOMPARE(Window().Surface().size(), QSize(800, 600));
    ExpectPicture(ExpectedPicture(800, 600).Repainted(SeriesOf(second), 30000, kBlue).Picture());
    // The graph is 82 pixels narrower and 84 lower than the surface: 800 - 82 = 718 and 600 - 84 =
    // 516.
    QCOMPARE(Window().Chart.GraphWidth, 718);
    QCOMPARE(Window().Chart.GraphHeight, 516);
  }

  void cancelKeepsTheFileAndTheColourChosenBefore() {
    Start(dialogs_, registry_);
    const std::vector<std::int32_t> scores = RisingScores(80, 2000, 300);
    const std::string save = WriteFile("game.SAV", SaveImage(scores));
    Open(save, kRed);
    Open(std::nullopt, kBlue);  // the same save again, in blue
    Open(std::nullopt, std::nullopt);  // and again, still in blue
    QCOMPARE(dialogs_.fileQuestions.size(), std::size_t{3});
    // The second question already offers the file chosen in the first, which is what a cancelled
    // dialog falls back on.
    QCOMPARE(dialogs_.fileQuestions[1].fileName, save);
    QCOMPARE(dialogs_.fileQuestions[0].filter, std::string("Civ III Save (.SAV)|*.SAV"));
    QCOMPARE(Window().ColorDialog.Color, kBlue);
    // Three opens give only two layers here, because the third paints the same series in the same
    // blue and changes no pixel.
    ExpectPicture(ExpectedPicture(540, 540)
                      .Repainted(ReferenceCurve(30000), 30000, clBlack)
                      .PaintedOver(SeriesOf(scores), 30000, kRed)
                      .PaintedOver(SeriesOf(scores), 30000, kBlue)
                      .Picture());
  }

  void cancellingBeforeAnyFileWasChosenChangesNothingAndSaysNothing() {
    Start(dialogs_, registry_);
    Open(std::nullopt, std::nullopt);
    QVERIFY(dialogs_.messages.empty());
    // The command still paints, directly, over the frame.
    ExpectPicture(ExpectedPicture(540, 540)
                      .Repainted(ReferenceCurve(30000), 30000, clBlack)
                      .PaintedOver(ReferenceCurve(30000), 30000, clBlack)
                      .Picture());
  }

  void aFileThatCannotBeReadIsNamedAndLeavesTheSeries() {
    Start(dialogs_, registry_);
    // No test may write a file of this name, since the folder is shared by them all.
    const std::string missing = folder_.filePath("missing.SAV").toStdString();
    const std::string empty = WriteFile("empty.SAV", {});
    const std::string text = WriteFile("notes.SAV", {'h', 'e', 'l', 'l', 'o'});
    for (const std::string& file : {missing, empty, text}) Open(file, kRed);
    // One message for each file, in the order opened, so the first belongs to the missing one.
    QCOMPARE(dialogs_.messages.size(), std::size_t{3});
    QVERIFY(dialogs_.messages[0].find("missing.SAV") != std::string::npos);
    QCOMPARE(Window().Chart.ScoreSeries, ReferenceCurve(30000));
  }

  void aSaveGivenAtStartIsOpenedOverTheFirstPictureAndOfferedNext() {
    const std::vector<std::int32_t> scores = RisingScores(120, 500, 200);
    // Compressed, unlike the plain images the other tests write, so this also covers unpacking on
    // the way in.
    const std::string save = WriteFile("start.SAV", ImplodeCompress(SaveImage(scores), 6));
    Start(dialogs_, registry_, save);
    QVERIFY(dialogs_.fileQuestions.empty());
    QVERIFY(dialogs_.colorQuestions.empty());
    QVERIFY(dialogs_.messages.empty());
    // The series is in place as soon as Start returns, with no dialog asked: the empty question
    // lists above prove that.
    QCOMPARE(Window().Chart.ScoreSeries, SeriesOf(scores));
    ExpectPicture(ExpectedPicture(540, 540)
                      .Repainted(ReferenceCurve(30000), 30000, clBlack)
                      .PaintedOver(SeriesOf(scores), 30000, clBlack)
                      .Picture());

    Open(std::nullopt, kRed);  // cancelled: the same save again, in red
    // Opening at start asked nothing, so this is the first question, and it offers the file given
    // at start.
    QCOMPARE(dialogs_.fileQuestions.at(0).fileName, save);
    QCOMPARE(dialogs_.colorQuestions, (std::vector<Color>{clBlack}));
    // The black line painted at start is left out, because the red one covers the same pixels.
    ExpectPicture(ExpectedPicture(540, 540)
                      .Repainted(ReferenceCurve(30000), 30000, clBlack)
                      .PaintedOver(SeriesOf(scores), 30000, kRed)
                      .Picture());
  }

  void aSaveGivenAtStartThatCannotBeReadIsNamed() {
    const std::string missing = folder_.filePath("missing.SAV").toStdString();
    Start(dialogs_, registry_, missing);
    // The whole list is compared, so exactly one message may appear, and the window must still
    // come up with the reference curve.
    QCOMPARE(dialogs_.messages, (std::vector<std::string>{"Cannot open '" + missing + "'."}));
    QCOMPARE(Window().Chart.ScoreSeries, ReferenceCurve(30000));
    QVERIFY(Window().isVisible());
  }

  void tabToClearAndClearBringBackTheReferenceCurve() {
    Start(dialogs_, registry_);
    const std::vector<std::int32_t> scores = RisingScores(50, 500, 90);
    Open(WriteFile("game.SAV", SaveImage(scores)), kRed);
    QCOMPARE(QApplication::focusWidget(), Window().MemoMaxScore);  // the Open command leaves the focus

    QTest::keyClick(Window().MemoMaxScore, Qt::Key_Tab);
    Settle();
    QCOMPARE(QApplication::focusWidget(), Window().ButtonClear);
    // Clear has not been pressed yet: the memo's loss of focus alone brings the curve back. The
    // colour stays the last one chosen, hence red in the picture below.
    QCOMPARE(Window().Chart.ScoreSeries[10], ReferenceCurve(30000)[10]);
    ExpectPicture(ExpectedPicture(540, 540).Repainted(ReferenceCurve(30000), 30000, kRed).Picture());

    QTest::keyClick(Window().ButtonClear, Qt::Key_Tab);  // back into the memo: its text is selected
    Settle();
    QCOMPARE(Window().MemoMaxScore->textCursor().selectedText(), QString("30000"));

    Open(WriteFile("game.SAV", SaveImage(scores)), kBlue);
    // This time Clear is clicked while the memo has the focus, and the curve must come back in the
    // new blue.
    QTest::mouseClick(Window().ButtonClear, Qt::LeftButton);
    Settle();
    ExpectPicture(ExpectedPicture(540, 540).Repainted(ReferenceCurve(30000), 30000, kBlue).Picture());
  }

  void aScaleOfZeroKeepsALoadedSaveButDrawsNoLine() {
    Start(dialogs_, registry_);
    const std::vector<std::int32_t> scores = RisingScores(40, 100, 10);
    Open(WriteFile("game.SAV", SaveImage(scores)), kRed);
    // The focus stays in the memo here. Moving it away would replace the save with the reference
    // curve, as the Tab test shows, and the next check would fail.
    TypeInMemo("0");
    QCOMPARE(Window().Chart.ScoreSeries, SeriesOf(scores));
    ExpectPicture(ExpectedPicture(540, 540).Repainted(SeriesOf(scores), 0, kRed).Picture());
  }

  void theLookupPointsTheOpenDialogAtTheSaves() {
    // Must be set before Start, because the lookup runs while the form is being created.
    registry_.SetValue(RegistryRoot::LocalMachine, "SOFTWARE\\Infogrames\\Civ3PTW", "Install_Path",
                       TextValue("C:\\Games\\Civ3"));
    Start(dialogs_, registry_);
    Open(std::nullopt, std::nullopt);
    // The folder offered is the install path with "\Saves" added.
    QCOMPARE(dialogs_.fileQuestions.at(0).initialDir, std::string("C:\\Games\\Civ3\\Saves"));
  }

  void anExceptionInFormCreateLeavesAnEmptyWindowUp() {
    FailingRegistry registry;
    Start(dialogs_, registry);
    // The thrown text has no full stop; the report adds the title in front and the stop at the
    // end.
    QCOMPARE(dialogs_.errors, (std::vector<std::string>{"Tallyscope: The registry is out of order."}));
    QVERIFY(Window().isVisible());
    // The exception cut FormCreate short, so the scale, the memo and the label never got their
    // starting 30000.
    QCOMPARE(Window().Chart.MaxScore, 0);
    QCOMPARE(QString::fromStdString(Window().MemoMaxScore->Text()), QString(""));
    QCOMPARE(Window().LabelMax->text(), QString(""));
    // An empty series at scale 0 stands for a chart without a line.
    ExpectPicture(ExpectedPicture(540, 540).Repainted(SeriesSlots{}, 0, clBlack).Picture());
  }

  void anExceptionInAHandlerIsShownAndTheProgramGoesOn() {
    FailingDialogs dialogs;
    Start(dialogs, registry_);
    // The exception must not pass through trigger into the test; it has to end up in the dialogs'
    // error list.
    Window().Open->trigger();
    QCOMPARE(dialogs.errors, (std::vector<std::string>{"Tallyscope: The dialog broke."}));
    // A scale typed afterwards shows that later events are still handled.
    TypeInMemo("2000");
    QCOMPARE(Window().Chart.MaxScore, 2000);
  }

  void exitClosesTheWindow() {
    Start(dialogs_, registry_);
    Window().Exit->trigger();
    // There is no Settle before this check, so the window must be hidden by the time trigger
    // returns.
    QVERIFY(!Window().isVisible());
  }
};

// Defines main, which makes the one QApplication all tests share, while application_ is made anew
// by each Start. The moc output is included below because the Q_OBJECT class is defined in this
// source file, and it needs the full class before it.
QTEST_MAIN(WindowTest)
#include "window_test.moc"
