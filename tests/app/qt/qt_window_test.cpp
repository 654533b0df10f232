// Drives the real main window under Qt's offscreen platform and checks what
// it shows: its controls, and its picture to the pixel.
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QWheelEvent>
#include <QToolButton>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/qt/client_surface.h"
#include "app/file_drop.h"
#include "app/qt/form_main.h"
#include "platform/settings/memory_settings.h"
#include "platform/exception.h"
#include "platform/registry/memory_registry.h"
#include "platform/qt/application.h"
#include "app/form_look.h"
#include "app/qt/label.h"
#include "platform/qt/memo.h"
#include "platform/drawing/raster_canvas.h"
#include "platform/dialogs/qt_dialogs.h"
#include "platform/dialogs/scripted_dialogs.h"
#include "tests/support/implode_encoder.h"
#include "tests/support/expected_picture.h"
#include "tests/support/failing_platform.h"
#include "tests/support/save_images.h"

namespace {

constexpr Color kRed{200, 0, 0};
constexpr Color kBlue{0, 0, 200};

// The palette the test starts with, light on every platform the tests run on.
QPalette LightPalette() {
  static const QPalette light = QApplication::palette();
  return light;
}

// Light text on dark grey, as a dark desktop theme gives.
QPalette DarkPalette() {
  QPalette dark = LightPalette();
  for (const auto& [role, colour] : std::initializer_list<std::pair<QPalette::ColorRole, QColor>>{
           {QPalette::Window, QColor(53, 53, 53)},
           {QPalette::WindowText, QColor(238, 238, 236)},
           {QPalette::Base, QColor(36, 36, 36)},
           {QPalette::Text, QColor(238, 238, 236)},
           {QPalette::Button, QColor(60, 60, 60)},
           {QPalette::ButtonText, QColor(238, 238, 236)},
           {QPalette::Highlight, QColor(21, 83, 158)},
           {QPalette::HighlightedText, QColor(255, 255, 255)}}) {
    dark.setColor(role, colour);
  }
  return dark;
}

// How well text drawn in the area stands out: the greatest difference of
// grey level (0 to 255) between a pixel there and the area's most common
// colour, its background.
int TextContrast(const QImage& image, const QRect& area) {
  std::map<QRgb, int> counts;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y)];
  }
  const QRgb background =
      std::max_element(counts.begin(), counts.end(), [](auto a, auto b) { return a.second < b.second; })->first;
  int greatest = 0;
  for (const auto& [pixel, count] : counts) greatest = std::max(greatest, std::abs(qGray(pixel) - qGray(background)));
  return greatest;
}

// How many pixels of the image have the colour.
int PixelsOf(const QImage& image, const QColor& colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) == colour;
  }
  return count;
}

}  // namespace

class QtWindowTest : public QObject {
  Q_OBJECT

 private:
  ScriptedDialogs dialogs_;
  MemoryRegistry registry_;
  MemorySettings settings_;
  std::unique_ptr<TApplication> application_;
  QTemporaryDir folder_;

  TFormMain& Window() { return *FormMain; }
  const Image& Shown() { return Window().Surface().Picture(); }

  // Starts the window as the program does, with the file it was given if
  // any, shows it and waits until it is active.
  // Every test starts from settings that keep nothing.
  void Start(Dialogs& dialogs, RegistryStore& registry, const std::optional<std::string>& file = std::nullopt) {
    settings_.values.clear();
    application_ = std::make_unique<TApplication>(kApplicationTitle, dialogs);
    application_->CreateForm(FormMain, dialogs, registry, settings_);
    if (file) Window().OpenFromCommandLine(*file);
    Window().show();
    QVERIFY(QTest::qWaitForWindowActive(&Window()));
    Settle();
  }

  // Lets the event loop run the queued repaints, and the loads under way
  // end on their worker thread.
  static void Settle() {
    QTest::qWait(20);
    if (FormMain == nullptr) return;
    QTRY_VERIFY_WITH_TIMEOUT(!FormMain->Chart().Loading(), 10000);
    QTest::qWait(20);
  }

  std::string WriteFile(const std::string& name, const Bytes& bytes) {
    const std::string path = folder_.filePath(QString::fromStdString(name)).toStdString();
    WriteBytes(path, bytes);
    return path;
  }

  void TypeInMemo(const QString& keys) {
    QTest::keyClick(Window().MemoMaxScore, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(Window().MemoMaxScore, Qt::Key_Delete);
    QTest::keyClicks(Window().MemoMaxScore, keys);
    Settle();
  }

  void Open(const std::optional<std::string>& file, const std::optional<Color>& colour) {
    dialogs_.fileAnswers.push_back(file);
    dialogs_.colorAnswers.push_back(colour);
    Window().ButtonOpen->click();
    Settle();
  }

  void ExpectPicture(const Image& expected) {
    const std::string difference = FirstDifference(Shown(), expected);
    QVERIFY2(difference.empty(), difference.c_str());
  }

 private slots:
  void initTestCase() { LightPalette(); }

  void init() {
    dialogs_ = ScriptedDialogs();
    registry_ = MemoryRegistry();
    QVERIFY(folder_.isValid());
  }

  void cleanup() {
    application_.reset();
    FormMain = nullptr;
    QApplication::setPalette(LightPalette());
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
    ExpectPicture(ExpectedPicture(540, 540).Repainted(ReferenceCurve(30000), 30000, clBlack).Picture());

    // 31 grid rows, 15 pixels apart, and the curve's first and last points.
    int rows = 0;
    for (int y = 41; y < 499; ++y) rows += Shown().PixelAt(300, y) == clBlack && Shown().PixelAt(200, y) == clBlack;
    QCOMPARE(rows, 31);
    QCOMPARE(Shown().PixelAt(42, 496), clBlack);
    QCOMPARE(Shown().PixelAt(498, 40), clBlack);  // above the plot area: the top panel hides it
    QCOMPARE(Shown().PixelAt(41, 497), clBtnShadow);  // the frame lies over the curve's start
    QVERIFY(dialogs_.messages.empty());
    QVERIFY(dialogs_.errors.empty());
  }

  // The margins and their captions follow the desktop's palette, light or
  // dark; the plot area stays the chart's picture, white with black lines.
  void theMarginsHideWhatFallsOutsideThePlotAreaAndEveryTextReadsInAnyTheme() {
    for (const QPalette& theme : {LightPalette(), DarkPalette()}) {
      QApplication::setPalette(theme);
      Start(dialogs_, registry_);
      const QImage window = Window().Surface().grab().toImage();
      const QColor face = theme.color(QPalette::Window);
      for (const QPoint margin : {QPoint(5, 497), QPoint(520, 497), QPoint(498, 38), QPoint(270, 520)}) {
        QCOMPARE(window.pixelColor(margin), face);
      }
      QCOMPARE(window.pixelColor(300, 497), QColor(Qt::black));      // the zero line inside
      QCOMPARE(window.pixelColor(300, 300), QColor(Qt::white));      // the window colour between the lines
      QCOMPARE(window.pixelColor(300, 41), QColor(160, 160, 160));   // the frame's shadow
      QCOMPARE(window.pixelColor(498, 300), QColor(255, 255, 255));  // the frame's highlight
      for (const QLabel* label : std::initializer_list<const QLabel*>{Window().Label1, Window().LabelMax, Window().LabelZero}) {
        const QRect area(label->mapTo(&Window().Surface(), QPoint(0, 0)), label->size());
        QVERIFY2(TextContrast(window, area) >= 100, qPrintable(label->text() + " cannot be read"));
      }
      cleanup();
    }
  }

  // On a screen of 1.5 or 2 pixels a unit (ctest runs this case there too),
  // the margins cover whole pixels around the plot area: each band of its
  // frame shows as thick as the others, and the margins start right beyond.
  void theMarginsLeaveTheWholeFrameInViewAtEveryRatio() {
    Start(dialogs_, registry_);
    const double ratio = Window().Surface().PixelRatio();
    const struct {
      double ratio;
      int first;  // the first pixel of the left and top bands
      int last;   // the last pixel of the right and bottom bands
      int thickness;
    } cases[] = {{1, 41, 498, 1}, {1.5, 61, 748, 2}, {2, 82, 997, 2}};
    const auto c = std::find_if(std::begin(cases), std::end(cases), [ratio](const auto& c) { return c.ratio == ratio; });
    if (c == std::end(cases)) QSKIP("no expectation for this screen's pixel ratio");
    const QImage shown = Window().Surface().grab().toImage();
    const QColor face = Window().palette().color(QPalette::Window);
    const QColor shadow(160, 160, 160);
    const QColor highlight(255, 255, 255);
    const int middle = shown.width() / 2 + 3;  // between two grid lines
    for (int k = 0; k < c->thickness; ++k) {
      QCOMPARE(shown.pixelColor(c->first + k, middle), shadow);
      QCOMPARE(shown.pixelColor(middle, c->first + k), shadow);
      QCOMPARE(shown.pixelColor(c->last - k, middle), highlight);
      QCOMPARE(shown.pixelColor(middle, c->last - k), highlight);
    }
    QCOMPARE(shown.pixelColor(c->first - 1, middle), face);
    QCOMPARE(shown.pixelColor(middle, c->first - 1), face);
    QCOMPARE(shown.pixelColor(c->last + 1, middle), face);
    QCOMPARE(shown.pixelColor(middle, c->last + 1), face);
  }

  // The window starts within the screen's work area: at its design size
  // where that fits, else filling the work area's height, its client area
  // then as small as the menu bar leaves it, and no smaller (ctest runs this
  // case on a laptop's screen at 150 % too).
  void theWindowStartsWithinTheScreensWorkArea() {
    Start(dialogs_, registry_);
    const QRect work = Window().screen()->availableGeometry();
    const QRect window = Window().frameGeometry();
    QVERIFY2(work.contains(window), qPrintable(QString("%1,%2 %3x%4").arg(window.x()).arg(window.y())
                                                   .arg(window.width()).arg(window.height())));
    const int chrome = window.height() - Window().Surface().height();  // the menu bar and the frame
    QCOMPARE(Window().Surface().width(), 540);
    if (540 + chrome <= work.height()) {
      QCOMPARE(Window().Surface().height(), 540);
    } else {
      QCOMPARE(window.height(), work.height());
    }
    QCOMPARE(Window().Surface().minimumHeight(), Window().Surface().height());
  }

  void typingAScaleRelabelsTheAxisAndRedraws() {
    Start(dialogs_, registry_);
    const struct {
      QString keys;
      std::int32_t maxScore;
      QString label;
    } cases[] = {{"-5", -5, "-5"}, {"-2000", -2000, "-2000"}, {"1000", 1000, "1000"}, {"", 0, "0"},
                 {"12abc", 12, "12"}};
    for (const auto& c : cases) {
      TypeInMemo(c.keys);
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
    QCOMPARE(Window().LabelMax->text(), QString("500"));

    TypeInMemo("");
    QTest::keyClick(Window().MemoMaxScore, Qt::Key_Return);
    QTest::keyClicks(Window().MemoMaxScore, "700");
    Settle();
    QCOMPARE(Window().LabelMax->text(), QString("700"));
  }

  // The box shows one line: whichever line the cursor is on, and whatever
  // scrolls it, that line is the text's first.
  void theMemoAlwaysShowsTheFirstLineOfItsText() {
    Start(dialogs_, registry_);
    TMemo& memo = *Window().MemoMaxScore;
    const auto shownLine = [&memo] {
      return memo.cursorForPosition(QPoint(memo.viewport()->width() - 4, 2)).block().text();
    };
    QTest::keyClick(&memo, Qt::Key_End);
    QTest::keyClick(&memo, Qt::Key_Return);
    QTest::keyClicks(&memo, "500");
    Settle();
    QCOMPARE(Window().LabelMax->text(), QString("30000"));
    QCOMPARE(shownLine(), QString("30000"));

    QTest::keyClick(&memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&memo, "700");
    Settle();
    QCOMPARE(Window().LabelMax->text(), QString("700"));
    QCOMPARE(shownLine(), QString("700"));

    QTest::keyClick(&memo, Qt::Key_Return);
    QTest::keyClicks(&memo, "9");
    QWheelEvent wheel(QPointF(10, 5), memo.mapToGlobal(QPointF(10, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(memo.viewport(), &wheel);
    QCOMPARE(shownLine(), QString("700"));
  }

  // Alt with a key belongs to the menu: Alt+F opens "File", and no Alt key
  // types into the box (which would run its change handler).
  void altWithAKeyTypesNothingIntoTheMemo() {
    Start(dialogs_, registry_);
    TypeInMemo("1000");
    QTest::keyClick(Window().MemoMaxScore, Qt::Key_A, Qt::ControlModifier);
    for (const Qt::Key key : {Qt::Key_F, Qt::Key_G, Qt::Key_5, Qt::Key_Space}) {
      QTest::keyClick(Window().MemoMaxScore, key, Qt::AltModifier);
      Settle();
      QCOMPARE(QString::fromStdString(Window().MemoMaxScore->Text()), QString("1000"));
      QCOMPARE(Window().LabelMax->text(), QString("1000"));
      if (key == Qt::Key_F) {
        QTRY_VERIFY(Window().File1->isVisible());
        QTest::keyClick(Window().File1, Qt::Key_Escape);
        QTRY_VERIFY(!Window().File1->isVisible());
      }
    }
  }

  // As on Windows, a focused push button answers Enter as well as Space.
  void enterOrSpaceOnAFocusedClearClicksIt() {
    Start(dialogs_, registry_);
    const std::vector<std::int32_t> scores = RisingScores(50, 500, 90);
    const std::string save = WriteFile("game.SAV", SaveImage(scores));
    QTest::keyClick(Window().MemoMaxScore, Qt::Key_Tab);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
      Open(save, kRed);  // the open button takes no focus: "Clear" keeps it
      QCOMPARE(QApplication::focusWidget(), Window().ButtonClear);
      QTest::keyClick(Window().ButtonClear, key);
      Settle();
      ExpectPicture(ExpectedPicture(540, 540).Repainted(ReferenceCurve(30000), 30000, kRed).Picture());
    }
  }

  // A label sizes itself to its caption in the window's font: a wider font
  // than the design's, or a longer number, still shows whole. "MaxScore:"
  // keeps its top and its start, the memo after it as far as in the design;
  // the axis labels fill their margin's width, at its top and its bottom.
  void labelsShowTheirWholeCaptionInAnyFont() {
    Start(dialogs_, registry_);
    const QFont designFont = Window().font();
    QCOMPARE(Window().LabelMax->font(), designFont);  // "30000" fits: no smaller font
    QFont spaced = designFont;
    spaced.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    QFont large = designFont;
    large.setPixelSize(15);
    for (const QFont& font : {designFont, spaced, large}) {
      Window().setFont(font);
      for (const QString number : {"30000", "100000", "-2000000000"}) {
        TypeInMemo(number);
        QCOMPARE(Window().LabelMax->text(), number);
        for (const QLabel* label : std::initializer_list<const QLabel*>{Window().Label1, Window().LabelMax, Window().LabelZero}) {
          const QFontMetrics metrics(label->font());
          QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(), qPrintable(label->text()));
          QVERIFY2(metrics.height() <= label->height(), qPrintable(label->text()));
          QVERIFY2(label->parentWidget()->rect().contains(label->geometry()), qPrintable(label->text()));
          QVERIFY2(label->visibleRegion() == QRegion(label->rect()), qPrintable(label->text() + " is covered"));
        }
        QCOMPARE(Window().Label1->geometry().left(), 40);
        QCOMPARE(Window().Label1->geometry().top(), 14);
        QVERIFY(Window().MemoMaxScore->geometry().left() >= Window().Label1->geometry().right() + 1 + 5);
        QCOMPARE(Window().LabelMax->geometry().top(), 0);
        QCOMPARE(Window().LabelZero->geometry().bottom(), Window().Panel0->height() - 1);
      }
    }
  }

  // The border is resizable, but the client area keeps at least its design
  // size; a larger one works as before.
  void theClientAreaNeverShrinksBelowItsDesignSize() {
    Start(dialogs_, registry_);
    for (const QSize size : {QSize(300, 300), QSize(120, 120), QSize(700, 100)}) {
      Window().resize(size);
      Settle();
      QCOMPARE(Window().Surface().size(), QSize(std::max(size.width(), 540), 540));
    }
    Window().resize(540, 540);
    Settle();
    ExpectPicture(ExpectedPicture(540, 540).Repainted(ReferenceCurve(30000), 30000, clBlack).Picture());
  }

  // Minimising and restoring run the resize handling: the restored window
  // shows the current series alone.
  void minimiseAndRestoreRepaintTheCurrentSeries() {
    Start(dialogs_, registry_);
    const std::vector<std::int32_t> scores = RisingScores(70, 800, 120);
    Open(WriteFile("game.SAV", SaveImage(scores)), kRed);
    Window().showMinimized();
    Settle();
    Window().showNormal();
    Settle();
    ExpectPicture(ExpectedPicture(540, 540).Repainted(SeriesOf(scores), 30000, kRed).Picture());
  }

  // The memo shows its selection only while it has the focus.
  void theMemoHidesItsSelectionWithoutTheFocus() {
    Start(dialogs_, registry_);
    TMemo& memo = *Window().MemoMaxScore;
    const QPalette theme = QApplication::palette(&memo);
    const auto selectionPixels = [&memo, &theme] {
      const QImage shown = memo.grab().toImage();
      return PixelsOf(shown, theme.color(QPalette::Active, QPalette::Highlight)) +
             PixelsOf(shown, theme.color(QPalette::Inactive, QPalette::Highlight));
    };
    QVERIFY(selectionPixels() > 0);
    QTest::keyClick(&memo, Qt::Key_Tab);
    Settle();
    QCOMPARE(QApplication::focusWidget(), Window().ButtonClear);
    QCOMPARE(memo.textCursor().selectedText(), QString("30000"));  // kept, only hidden
    QCOMPARE(selectionPixels(), 0);
    QVERIFY(TextContrast(memo.grab().toImage(), memo.rect().adjusted(2, 2, -2, -2)) >= 100);  // the text still shows
    QTest::keyClick(Window().ButtonClear, Qt::Key_Tab);
    Settle();
    QVERIFY(selectionPixels() > 0);
  }

  // Message boxes carry the application's title; the window's own title is
  // its caption alone.
  void messageBoxesCarryTheApplicationsTitle() {
    QtDialogs dialogs(kApplicationTitle);
    QString title;
    QTimer::singleShot(0, [&title] {
      QWidget* box = QApplication::activeModalWidget();
      QVERIFY(box);
      title = box->windowTitle();
      box->close();
    });
    dialogs.ShowMessage("Cannot open 'x.SAV'.");
    QCOMPARE(title, QString("Tallyscope"));
  }

  void aSaveGivenAtStartIsOpenedOverTheFirstPictureAndOfferedNext() {
    const std::vector<std::int32_t> scores = RisingScores(120, 500, 200);
    const std::string save = WriteFile("start.SAV", ImplodeCompress(SaveImage(scores), 6));
    Start(dialogs_, registry_, save);
    QVERIFY(dialogs_.fileQuestions.empty());
    QVERIFY(dialogs_.colorQuestions.empty());
    QVERIFY(dialogs_.messages.empty());
    ExpectPicture(ExpectedPicture(540, 540)
                      .Repainted(ReferenceCurve(30000), 30000, clBlack)
                      .PaintedOver(SeriesOf(scores), 30000, clBlack)
                      .Picture());

    Open(std::nullopt, kRed);  // cancelled: the same save again, in red
    QCOMPARE(dialogs_.fileQuestions.at(0).fileName, save);
    QCOMPARE(dialogs_.colorQuestions, (std::vector<Color>{clBlack}));
    ExpectPicture(ExpectedPicture(540, 540)
                      .Repainted(ReferenceCurve(30000), 30000, clBlack)
                      .PaintedOver(SeriesOf(scores), 30000, kRed)
                      .Picture());
  }

  void tabToClearAndClearBringBackTheReferenceCurve() {
    Start(dialogs_, registry_);
    const std::vector<std::int32_t> scores = RisingScores(50, 500, 90);
    Open(WriteFile("game.SAV", SaveImage(scores)), kRed);
    QCOMPARE(QApplication::focusWidget(), Window().MemoMaxScore);  // the Open command leaves the focus

    QTest::keyClick(Window().MemoMaxScore, Qt::Key_Tab);
    Settle();
    QCOMPARE(QApplication::focusWidget(), Window().ButtonClear);
    ExpectPicture(ExpectedPicture(540, 540).Repainted(ReferenceCurve(30000), 30000, kRed).Picture());

    QTest::keyClick(Window().ButtonClear, Qt::Key_Tab);  // back into the memo: its text is selected
    Settle();
    QCOMPARE(Window().MemoMaxScore->textCursor().selectedText(), QString("30000"));

    Open(WriteFile("game.SAV", SaveImage(scores)), kBlue);
    QTest::mouseClick(Window().ButtonClear, Qt::LeftButton);
    Settle();
    ExpectPicture(ExpectedPicture(540, 540).Repainted(ReferenceCurve(30000), 30000, kBlue).Picture());
  }

  // The View menu drives the players' view and Fit; the legend shows in the
  // bottom band in the players' colours, and Ctrl+F fits the view: the memo
  // takes the fitted maximum.
  void theViewMenuShowsEveryPlayerWithALegendAndFits() {
    Start(dialogs_, registry_);
    std::vector<TurnRecord> records;
    for (int turn = 0; turn < 40; ++turn) records.push_back({{1, 100 * turn}, {2, 4000}});
    Open(WriteFile("two.SAV", SaveImageOfRecords(records)), kRed);
    QCOMPARE(Window().Chart().Shown().text.legend.size(), std::size_t{0});

    QTest::keyClick(&Window(), Qt::Key_P, Qt::ControlModifier);
    Settle();
    QVERIFY(Window().Action(Command::AllPlayers)->isChecked());
    const std::vector<LegendEntry> legend = Window().Chart().Shown().text.legend;
    QCOMPARE(legend.size(), std::size_t{2});
    QCOMPARE(legend[1].caption, std::string("Player 2"));
    // The client area's bottom band, below the plot area.
    const QImage client = Window().centralWidget()->grab().toImage();
    const int bandTop = Window().centralWidget()->height() - Window().PanelBottom->height();
    bool swatchShown = false;
    for (int x = 0; x < client.width(); ++x) {
      for (int y = static_cast<int>(bandTop * client.devicePixelRatio()); y < client.height(); ++y) {
        swatchShown |= client.pixelColor(x, y) == QColor(legend[1].color.red, legend[1].color.green, legend[1].color.blue);
      }
    }
    QVERIFY(swatchShown);

    QTest::keyClick(&Window(), Qt::Key_F, Qt::ControlModifier);
    Settle();
    QVERIFY(Window().Action(Command::FitToGame)->isChecked());
    QCOMPARE(QString::fromStdString(Window().MemoMaxScore->Text()), QString("4500"));  // a step above 4000
    // The score labels stand in for LabelMax and LabelZero.
    QVERIFY(!Window().LabelMax->isVisible());

    // Over the plot area the tip names the turn and each player's values.
    QTest::mouseMove(&Window().Surface(), QPoint(270, 270));
    Settle();
    const QLabel& tip = Window().Tip();
    QVERIFY(tip.isVisible());
    QVERIFY(tip.text().contains("<b>Turn "));
    QVERIFY(tip.text().contains("Player 2 4,000, "));
    // Where the form puts a tip: right of and below the pointer, or left of
    // it where the screen ends.
    const QPoint pointer = Window().Surface().mapToGlobal(QPoint(270, 270));
    const QRect work = Window().screen()->availableGeometry();
    const Rect place = TipPlace({pointer.x(), pointer.y()}, {tip.width(), tip.height()},
                                {work.x(), work.y(), work.width(), work.height()}, ScreenScale(1));
    QCOMPARE(tip.pos(), QPoint(place.left, place.top));
    QCOMPARE(tip.y(), pointer.y() + kTipOffset);
    // Over the left margin, a panel of the form, it goes.
    QTest::mouseMove(Window().PanelLeft, QPoint(10, 200));
    QTRY_VERIFY(!tip.isVisible());
  }

  // Saves dropped on the window are drawn over the chart, each in its
  // colour; Ctrl+S writes what the window shows.
  void droppedSavesAreDrawnAndTheChartSavesAsShown() {
    Start(dialogs_, registry_);
    const std::vector<std::int32_t> first = RisingScores(100, 1000, 150);
    const std::vector<std::int32_t> second = RisingScores(60, 3000, 400);
    QMimeData dropped;
    dropped.setUrls({QUrl::fromLocalFile(QString::fromStdString(WriteFile("a.SAV", SaveImage(first)))),
                     QUrl::fromLocalFile(QString::fromStdString(WriteFile("b.SAV", SaveImage(second))))});
    QDragEnterEvent enter(QPoint(270, 270), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Window(), &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(270, 270), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Window(), &drop);
    Settle();
    // Over the reference curve in black: the palette's first two colours.
    const Color colors[] = {{0x33, 0x22, 0x88}, {0xCC, 0x66, 0x77}};
    ExpectPicture(ExpectedPicture(540, 540)
                      .Repainted(ReferenceCurve(30000), 30000, clBlack)
                      .PaintedOver(SeriesOf(first), 30000, colors[0])
                      .PaintedOver(SeriesOf(second), 30000, colors[1])
                      .Picture());

    const std::string png = folder_.filePath("chart.png").toStdString();
    dialogs_.saveAnswers.push_back(png);
    QTest::keyClick(&Window(), Qt::Key_S, Qt::ControlModifier);
    Settle();
    QCOMPARE(dialogs_.saveQuestions.size(), std::size_t{1});
    // The picture shown, inside the plot area at 41, 41, 458 x 458, the
    // margins as flat bands in the button face, and below the plot the
    // legend: a swatch in each save's colour beside its name.
    const QImage written(QString::fromStdString(png));
    QCOMPARE(written.size(), QSize(540, 540));
    std::set<QRgb> band;
    for (int y = 0; y < 540; ++y) {
      for (int x = 0; x < 540; ++x) {
        const bool inside = x >= 41 && x < 499 && y >= 41 && y < 499;
        if (y >= 499) {
          band.insert(written.pixel(x, y));
          continue;
        }
        const Color shown = inside ? Shown().PixelAt(x, y) : clBtnFace;
        if (written.pixelColor(x, y) != QColor(shown.red, shown.green, shown.blue)) {
          QFAIL(qPrintable(QString("pixel %1,%2 differs from the window's").arg(x).arg(y)));
        }
      }
    }
    for (const Color color : colors) QVERIFY(band.contains(qRgb(color.red, color.green, color.blue)));
  }

  void anExceptionInFormCreateLeavesAnEmptyWindowUp() {
    FailingRegistry registry;
    Start(dialogs_, registry);
    QCOMPARE(dialogs_.errors, (std::vector<std::string>{"Tallyscope: The registry is out of order."}));
    QVERIFY(Window().isVisible());
    QCOMPARE(QString::fromStdString(Window().MemoMaxScore->Text()), QString(""));
    QCOMPARE(Window().LabelMax->text(), QString(""));
    ExpectPicture(ExpectedPicture(540, 540).Repainted(SeriesSlots{}, 0, clBlack).Picture());
  }

  void anExceptionInAHandlerIsShownAndTheProgramGoesOn() {
    FailingDialogs dialogs;
    Start(dialogs, registry_);
    Window().Open->trigger();
    QCOMPARE(dialogs.errors, (std::vector<std::string>{"Tallyscope: The dialog broke."}));
    TypeInMemo("2000");
    QCOMPARE(Window().LabelMax->text(), QString("2000"));
  }

  void exitClosesTheWindow() {
    Start(dialogs_, registry_);
    Window().Exit->trigger();
    QVERIFY(!Window().isVisible());
  }
};

QTEST_MAIN(QtWindowTest)
#include "qt_window_test.moc"
