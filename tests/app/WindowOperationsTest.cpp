// The window operations the workflows use, on the real window: text in GBK with CR LF,
// the picture's exact bytes, the message box and the folder browser.
#include <cstdlib>

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "app/qt/FolderBrowser.h"
#include "app/qt/MessageBoxes.h"
#include "app/qt/PictureBox.h"
#include "app/qt/ToolkitTranslations.h"
#include "core/CodePage.h"
#include "tests/app/WindowTestSupport.h"

namespace korvel::test {
namespace {

using WindowOperationsTest = WindowTest;

// Each case writes into the same box and reads it back at once, so no case depends on what an
// earlier one left there. A lone LF or a lone CR reads back as CR LF, and an existing CR LF is not
// doubled.
TEST_F(WindowOperationsTest, TextComesBackWithCrLfBetweenLinesAndNowhereElse) {
    struct Case {
        const char* name;
        Text written;
        Text read;
    };
    // At 300 characters the line is wider than the box and is drawn wrapped. The case checks that
    // the wrap, which is only in the view, adds no CR LF to the text read back.
    const Text longLine(std::string(300, 'w'));
    const Case cases[] = {
        {"empty", Text(), Text()},
        {"CR LF kept", Text("a\r\nb"), Text("a\r\nb")},
        {"lone LF", Text("a\nb"), Text("a\r\nb")},
        {"lone CR", Text("a\rb"), Text("a\r\nb")},
        {"CR LF at the end and twice", Text("1\r\n\r\n2\r\n"), Text("1\r\n\r\n2\r\n")},
        {"GBK text", "bjdl1-张伟-X1|2-王秀英-《二》"_gbk, "bjdl1-张伟-X1|2-王秀英-《二》"_gbk},
        {"a line wrapped by the box adds no break", longLine, longLine},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window_.WriteText(Control::编辑框4, c.written);
        EXPECT_EQ(window_.ReadText(Control::编辑框4), c.read);
    }
}

TEST_F(WindowOperationsTest, ShiftEnterTypedByTheUserReadsAsCrLf) {
    auto* box = Find<QPlainTextEdit>(Control::编辑框1);
    box->setFocus();
    // The cursor goes to the end so that the break and the "11" come after "10" and do not split
    // an existing line.
    box->moveCursor(QTextCursor::End);
    // In a QPlainTextEdit, Shift+Return inserts a line separator character instead of starting a
    // new paragraph. ReadText must still turn it into CR LF.
    QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(box, "11");
    const Text text = window_.ReadText(Control::编辑框1);
    EXPECT_EQ(text, Text("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n11"));
    EXPECT_EQ(window_.ReadText(Control::标签1), "序号列11行"_gbk);
}

TEST_F(WindowOperationsTest, LabelCaptionIsWrittenAndRead) {
    window_.WriteText(Control::标签2, "姓名列12行"_gbk);
    EXPECT_EQ(window_.ReadText(Control::标签2), "姓名列12行"_gbk);
    // The caption is stored as GBK bytes, but the widget itself must show the decoded Unicode
    // text.
    EXPECT_EQ(Find<QLabel>(Control::标签2)->text(), QStringLiteral("姓名列12行"));
}

// A 2 x 2 BMP at 1 bit per pixel: black and white on the top row, white and black below.
Bytes CheckerBmp() {
    // The layout is a 14-byte file header, a 40-byte info header and a 2-entry palette of 4 bytes
    // each, so the pixels start at 14 + 40 + 8 = 62. Each 2-pixel row is padded to 4 bytes, which
    // gives 8 pixel bytes and 70 bytes in all.
    std::vector<uint8_t> bmp;
    // The low byte is written first, because the BMP format stores its fields in little-endian
    // order.
    auto u16 = [&bmp](uint32_t v) { bmp.insert(bmp.end(), {uint8_t(v), uint8_t(v >> 8)}); };
    auto u32 = [&](uint32_t v) { u16(v & 0xFFFF); u16(v >> 16); };
    bmp.insert(bmp.end(), {'B', 'M'});
    u32(70);          // file size
    u32(0);           // reserved
    u32(62);          // offset of the pixels
    u32(40);          // info header size
    u32(2);           // width
    u32(2);           // height, rows bottom-up
    u16(1);           // planes
    u16(1);           // bits per pixel
    u32(0);           // no compression
    u32(8);           // pixel bytes
    u32(0);           // horizontal resolution
    u32(0);           // vertical resolution
    u32(2);           // colours used
    u32(0);           // important colours
    u32(0x00000000);  // colour 0: black
    u32(0x00FFFFFF);  // colour 1: white
    // The word is stored as the bytes 80 00 00 00. The first byte is 10000000 in bits, so pixel 0
    // uses colour 1 (white) and pixel 1 uses colour 0 (black).
    u32(0x00000080);  // bottom row: white, black
    u32(0x00000040);  // top row: black, white
    // This check ties the size written into the header to the bytes that were actually produced.
    EXPECT_EQ(bmp.size(), 70u);
    return Bytes(std::move(bmp));
}

TEST_F(WindowOperationsTest, PictureKeepsItsBytesAndDrawsThemStretched) {
    window_.SetVisible(Control::分组框1, true);
    auto* picture = Find<PictureBox>(Control::图片框1);
    // The box's background colour is what a box with no decodable image must show.
    const QColor face = picture->palette().color(QPalette::Window);
    // The bytes hold a NUL, a 0xFF and a CR LF, and ReadPicture must return them unchanged. "BM"
    // appears only after the start, so it is no image header.
    const Bytes notAnImage(std::vector<uint8_t>{'n', 'o', 't', 0, 0xFF, 'B', 'M', 0x0D, 0x0A});
    struct Case {
        const char* name;
        Bytes bytes;
        bool drawn;
    };
    // The cases alternate. A failed decode right after a drawn BMP must leave only the background,
    // and a BMP after that must be drawn again.
    const Case cases[] = {
        {"a small BMP", CheckerBmp(), true},
        {"bytes that are no image", notAnImage, false},
        {"a BMP again", CheckerBmp(), true},
        {"empty bytes", Bytes(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window_.SetPicture(Control::图片框1, c.bytes);
        // The bytes are kept even when they do not decode as an image.
        EXPECT_EQ(window_.ReadPicture(Control::图片框1), c.bytes);
        const QImage shown = picture->grab().toImage();
        // Stretched to 400 x 400, each of the 2 x 2 source pixels fills a 200 x 200 quadrant.
        ASSERT_EQ(shown.size(), QSize(400, 400));
        const QColor expected[2][2] = {{c.drawn ? Qt::black : face, c.drawn ? Qt::white : face},
                                       {c.drawn ? Qt::white : face, c.drawn ? Qt::black : face}};
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 2; ++column) {
                // Each quadrant is sampled near its top-left corner, at its centre and near its
                // bottom-right corner. For example, row 1, column 1 with inset (197, 197) reads
                // the pixel at (397, 397).
                for (const QPoint inset : {QPoint(2, 2), QPoint(100, 100), QPoint(197, 197)}) {
                    const QPoint at = QPoint(column * 200, row * 200) + inset;
                    // QColor::rgb() reports alpha as opaque, so only red, green and blue are
                    // compared.
                    EXPECT_EQ(shown.pixelColor(at).rgb(), expected[row][column].rgb()) << at.x() << "," << at.y();
                }
            }
        }
    }
}

// What a message box showed, read while it was open.
struct BoxSeen {
    QString caption, text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::WindowModality modality = Qt::NonModal;
    // These defaults would fail the later checks, so a box that was never seen cannot pass.
    bool hasOwner = true;
};

// The answerer is started before show() is called, because show() blocks in the box's own event
// loop. The answerer's timer fires inside that loop, reads the box and clicks OK, which lets
// show() return.
BoxSeen AnswerMessageBox(const std::function<void()>& show) {
    BoxSeen seen;
    const ModalAnswerer answerer([&seen](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // Any other modal widget is closed so that show() still returns. In that case seen keeps
        // its failing defaults.
        if (!box) return modal->close(), void();
        seen.caption = box->windowTitle();
        seen.text = box->text();
        // The '&' mnemonic markers are removed, so the comparison sees the visible label.
        for (const QAbstractButton* button : box->buttons()) seen.buttons.append(button->text().remove(u'&'));
        seen.icon = box->icon();
        seen.modality = box->windowModality();
        seen.hasOwner = box->parentWidget() != nullptr;
        box->button(QMessageBox::Ok)->click();
    });
    show();
    EXPECT_TRUE(answerer.Seen());
    return seen;
}

TEST_F(WindowOperationsTest, MessageBoxesHaveTheirCaptionOneOkButtonAndNoOwner) {
    struct Case {
        const char* name;
        std::function<void()> show;
        QString caption;
        QString text;
        QMessageBox::Icon icon;
    };
    // The first text ends in "<b>" and must reach the box unchanged. The second shows that the
    // report's CR LF line ends become LF in the box.
    const Case cases[] = {
        {"a workflow's message", [this] { window_.ShowMessage("您输入的信息不均等！<b>"_gbk); },
         QStringLiteral("信息："), QStringLiteral("您输入的信息不均等！<b>"), QMessageBox::NoIcon},
        {"the fatal report", [] { ShowErrorBox("运行时出错!\r\n1\r\n下标越界"_gbk); }, QStringLiteral("错误"),
         QStringLiteral("运行时出错!\n1\n下标越界"), QMessageBox::Critical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoxSeen seen = AnswerMessageBox(c.show);
        EXPECT_EQ(seen.caption, c.caption);
        EXPECT_EQ(seen.text, c.text);
        // "OK" is in English here because this test loads no ToolkitTranslations, unlike the test
        // that expects "确定".
        EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.modality, Qt::ApplicationModal);
        EXPECT_FALSE(seen.hasOwner);
    }
}

// Answers the real folder browser: types a folder name, or cancels when typed is null.
struct BrowserAnswer {
    QString lookIn;
    QString startedAt;
    bool foldersOnly = false;
};

// Passing null for typed cancels the browser, and ChooseFolder then gives back an empty path. The
// caption passed in is expected to appear as the dialog's LookIn label.
Text AnswerBrowser(MainWindow& window, const QString* typed, BrowserAnswer* seen) {
    const ModalAnswerer answerer([typed, seen](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) return modal->close(), void();
        seen->lookIn = dialog->labelText(QFileDialog::LookIn);
        seen->startedAt = dialog->directory().absolutePath();
        seen->foldersOnly = dialog->fileMode() == QFileDialog::Directory && dialog->testOption(QFileDialog::ShowDirsOnly);
        if (!typed) return dialog->reject();
        // "fileNameEdit" is the object name of the name field in the toolkit's own, non-native
        // file dialog.
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(*typed);
        // What the dialog's "Choose" button does.
        static_cast<QDialog*>(dialog)->accept();
    });
    Text chosen = window.ChooseFolder("保存："_gbk).path;
    EXPECT_TRUE(answerer.Seen());
    return chosen;
}

TEST_F(WindowOperationsTest, FolderBrowserReturnsTheTypedFolderWithoutTrailingSeparator) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // The folder name is in Chinese, so the result also checks the conversion of the path from
    // UTF-8 to GBK.
    const QString folder = temp.path() + QStringLiteral("/保存的图片");
    ASSERT_TRUE(QDir().mkpath(folder));
    struct Case {
        const char* name;
        std::optional<QString> typed;
        Text chosen;
    };
    const Case cases[] = {
        {"typed with a trailing separator", folder + u'/', Utf8ToGbk(folder.toStdString())},
        {"typed without one", folder, Utf8ToGbk(folder.toStdString())},
        {"the root keeps its separator", QStringLiteral("/"), Text("/")},
        {"cancelled", std::nullopt, Text()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BrowserAnswer seen;
        EXPECT_EQ(AnswerBrowser(window_, c.typed ? &*c.typed : nullptr, &seen), c.chosen);
        EXPECT_EQ(seen.lookIn, QStringLiteral("保存："));
        EXPECT_EQ(seen.startedAt, FolderBrowserStart());
        EXPECT_TRUE(seen.foldersOnly);
    }
}

TEST_F(WindowOperationsTest, TheToolkitsOwnTextsReadChinese) {
    const ToolkitTranslations translations;
    // The streamed text names the package to install when no translations were found.
    ASSERT_TRUE(translations.Loaded()) << "scripts/install-deps installs qt6-translations-l10n";

    QStringList browserTexts;
    const ModalAnswerer answerer([&browserTexts](QWidget* modal) {
        // Only visible, non-empty texts are collected, so hidden or empty widgets of the dialog do
        // not count.
        for (const QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
            if (button->isVisible() && !button->text().isEmpty()) browserTexts.append(button->text().remove(u'&'));
        }
        for (const QLabel* label : modal->findChildren<QLabel*>()) {
            if (label->isVisible()) browserTexts.append(label->text().remove(u'&'));
        }
        // Closing the dialog without choosing anything makes ChooseFolder return an empty path,
        // which the next check expects.
        modal->close();
    });
    EXPECT_TRUE(window_.ChooseFolder("保存："_gbk).path.empty());
    ASSERT_TRUE(answerer.Seen());
    const QString joined = browserTexts.join(u'|');
    for (const char* text : {"取消", "目录："}) {
        EXPECT_TRUE(browserTexts.contains(QString::fromUtf8(text))) << text << " not in " << joined.toStdString();
    }

    const BoxSeen box = AnswerMessageBox([this] { window_.ShowMessage("输出图片成功"_gbk); });
    EXPECT_EQ(box.buttons, QStringList{QStringLiteral("确定")});
}

// The list's cells the toolkit fills itself: a folder's type, and its date in the format
// of the system's locale (English words under LANG=C and en_US).
TEST_F(WindowOperationsTest, TheFolderListReadsChineseWhateverTheLocale) {
    // The translations stay loaded for the whole test, because they are held in a local that lives
    // until its end.
    const ToolkitTranslations translations;
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("成绩")));
    const QByteArray savedHome = qgetenv("HOME");
    // With no Desktop folder in this home, the browser starts in the home folder itself, so 成绩 is
    // the list's only row.
    qputenv("HOME", home.path().toUtf8());
    QStringList cells;
    const ModalAnswerer answerer([&cells](QWidget* modal) {
        auto* list = modal->findChild<QTreeView*>(QStringLiteral("treeView"));
        // The list fills from a thread of the toolkit's; wait for the folder's row.
        for (int wait = 0; list && list->model()->rowCount(list->rootIndex()) == 0 && wait < 100; ++wait) QTest::qWait(20);
        if (list && list->model()->rowCount(list->rootIndex()) > 0) {
            const QAbstractItemModel& model = *list->model();
            for (int column = 0; column < model.columnCount(list->rootIndex()); ++column) {
                cells.append(model.index(0, column, list->rootIndex()).data().toString());
            }
        }
        modal->close();
    });
    EXPECT_TRUE(window_.ChooseFolder("保存："_gbk).path.empty());
    // HOME is restored before the ASSERTs, because a failing ASSERT returns at once and would
    // leave HOME changed for later tests.
    qputenv("HOME", savedHome);
    ASSERT_TRUE(answerer.Seen());
    // The four cells are the name, size, type and date columns. The size of a folder is not
    // checked.
    ASSERT_EQ(cells.size(), 4) << cells.join(u'|').toStdString();
    EXPECT_EQ(cells[0], QStringLiteral("成绩"));
    EXPECT_EQ(cells[2], QStringLiteral("文件夹"));
    EXPECT_FALSE(cells[3].isEmpty());
    // A Latin letter here would mean an English month name or AM/PM text leaked into the date.
    EXPECT_FALSE(cells[3].contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) << cells[3].toStdString();
}

TEST(FolderBrowserStart, IsTheDesktopWhenThereIsOneElseHome) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    // When the home folder has no Desktop, the start is the home folder itself.
    EXPECT_EQ(FolderBrowserStart(), home.path());
    ASSERT_TRUE(QDir(home.path()).mkdir(QStringLiteral("Desktop")));
    // Once a Desktop folder exists under HOME, it becomes the start.
    EXPECT_EQ(FolderBrowserStart(), home.path() + QStringLiteral("/Desktop"));
    qputenv("HOME", savedHome);
}

}  // namespace
}  // namespace korvel::test
