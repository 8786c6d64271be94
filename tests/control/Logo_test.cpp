/*
 * Checks how the main window draws the logo file it finds in the working directory. A picture is
 * drawn from LOGO_LEFT, LOGO_TOP at its own size, or scaled down to the room above the Demo Mode
 * badge when it is too tall. Its format is judged by content, and it is read once when the window
 * opens. A missing, broken or irregular file is skipped without a message. Each test writes the
 * file into a temporary directory that the fixture makes current, then reads pixels from a grab of
 * the window.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include "Logo.h"
#include "MainWindowRig.h"

namespace {

// A 24 x 12 GIF, all red.
constexpr unsigned char RED_GIF[] = {
    0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x18, 0x00, 0x0c, 0x00, 0xf0, 0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x21, 0xf9, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x18, 0x00, 0x0c, 0x00, 0x00, 0x02,
    0x0f, 0x84, 0x8f, 0xa9, 0xcb, 0xed, 0x0f, 0xa3, 0x9c, 0xb4, 0xda, 0x8b, 0xb3, 0xde, 0xb0, 0x00, 0x00, 0x3b};

// Runs a test in a fresh working directory, since the logo is looked for there.
class LogoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp, and gtest then skips the test body.
        ASSERT_TRUE(m_dir.isValid());
        // The old directory is kept so TearDown can go back to it before QTemporaryDir deletes the
        // folder it made.
        m_previous = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
    }
    void TearDown() override { QDir::setCurrent(m_previous); }

    // An ASSERT inside this void helper returns only from the helper; the calling test goes on
    // after a failed open.
    static void WriteLogo(const QByteArray& bytes)
    {
        QFile file(LOGO_FILE);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QImage Shot(CVerrinDlg& window) { return window.grab().toImage(); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

const QColor RED(255, 0, 0);

}  // namespace

TEST_F(LogoTest, AGifIsDrawnAtItsNaturalSizeFromTheTopLeftCorner)
{
    WriteLogo(QByteArray(reinterpret_cast<const char*>(RED_GIF), sizeof RED_GIF));
    MainWindowRig rig(0);
    const QImage shot = Shot(rig.Open());

    // The corners (0, 0) and (23, 11) must be red, while one pixel past the right edge, below the
    // bottom and left of the origin must not be. This shows the 24 x 12 picture is neither scaled
    // nor shifted.
    EXPECT_EQ(shot.pixelColor(LOGO_LEFT, LOGO_TOP), RED);
    EXPECT_EQ(shot.pixelColor(LOGO_LEFT + 23, LOGO_TOP + 11), RED);
    EXPECT_NE(shot.pixelColor(LOGO_LEFT + 24, LOGO_TOP + 5), RED);
    EXPECT_NE(shot.pixelColor(LOGO_LEFT + 5, LOGO_TOP + 12), RED);
    EXPECT_NE(shot.pixelColor(LOGO_LEFT - 1, LOGO_TOP + 5), RED);
    // With no controllers the only message is the Demo Mode notice; the logo adds none.
    EXPECT_EQ(rig.prompts.messages.size(), 1u);
}

// A logo taller than the room above the Demo Mode badge was drawn at its
// natural size and the badge covered its lower part.
TEST_F(LogoTest, ATallLogoIsScaledToTheRoomAboveTheDemoModeBadge)
{
    // The picture is ten times taller than wide and far taller than the gap down to the badge.
    QImage tall(40, 400, QImage::Format_RGB32);
    tall.fill(Qt::blue);
    ASSERT_TRUE(tall.save(LOGO_FILE, "PNG"));
    MainWindowRig rig(0);
    CVerrinDlg& window = rig.Open();
    const QWidget* badge = window.findChild<QLabel*>("simulationBadge");
    ASSERT_TRUE(badge->isVisible());
    const QRect badgeRect = badge->geometry();
    // The badge must sit below the logo's top, or room would not be positive.
    ASSERT_GT(badgeRect.top(), LOGO_TOP);
    const QImage shot = Shot(window);

    // Blue reaches down to just above the badge, and no further.
    const int room = badgeRect.top() - LOGO_TOP;
    // Checked 4 pixels short of the badge, so rounding at the scaled picture's bottom edge does
    // not fail the test.
    EXPECT_EQ(shot.pixelColor(LOGO_LEFT + 1, LOGO_TOP + room - 4), QColor(Qt::blue));
    EXPECT_NE(shot.pixelColor(LOGO_LEFT + 1, badgeRect.top() - 1), QColor(Qt::blue));
    // Its proportions are kept: 1 wide for 10 high.
    const int scaledWidth = (room - 2) * 40 / 400;
    // scaledWidth takes the drawn height as room minus 2: for room 202 it is 200 * 40 / 400 = 20,
    // so column 18 must be blue and column 22 must not.
    EXPECT_EQ(shot.pixelColor(LOGO_LEFT + scaledWidth - 2, LOGO_TOP + 2), QColor(Qt::blue));
    EXPECT_NE(shot.pixelColor(LOGO_LEFT + scaledWidth + 2, LOGO_TOP + 2), QColor(Qt::blue));
}

TEST_F(LogoTest, TheFormatComesFromTheContentNotTheName)
{
    QImage blue(10, 10, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    // PNG bytes go under the same LOGO_FILE name that holds a GIF in the other tests, so a blue
    // pixel shows the reader goes by content.
    ASSERT_TRUE(blue.save(LOGO_FILE, "PNG"));
    MainWindowRig rig(0);
    EXPECT_EQ(Shot(rig.Open()).pixelColor(LOGO_LEFT + 5, LOGO_TOP + 5), QColor(Qt::blue));
}

TEST_F(LogoTest, AMissingOrBrokenLogoDrawsNothingAndSaysNothing)
{
    // A window with no logo file gives the reference pixel for the logo spot.
    MainWindowRig plain(0);
    const QImage without = Shot(plain.Open());

    // A GIF signature followed by junk that cannot be decoded.
    WriteLogo("GIF89a not really");
    MainWindowRig broken(0);
    const QImage shot = Shot(broken.Open());

    EXPECT_EQ(shot.pixelColor(LOGO_LEFT + 5, LOGO_TOP + 5), without.pixelColor(LOGO_LEFT + 5, LOGO_TOP + 5));
    EXPECT_EQ(plain.prompts.messages.size(), 1u);
    EXPECT_EQ(broken.prompts.messages.size(), 1u);
}

TEST_F(LogoTest, TheLogoIsReadOnceAtStartUp)
{
    WriteLogo(QByteArray(reinterpret_cast<const char*>(RED_GIF), sizeof RED_GIF));
    MainWindowRig rig(0);
    CVerrinDlg& window = rig.Open();
    // The file is removed after the window opened; the repaint still shows red, so the picture is
    // kept in memory.
    ASSERT_TRUE(QFile::remove(LOGO_FILE));
    window.update();
    EXPECT_EQ(Shot(window).pixelColor(LOGO_LEFT + 5, LOGO_TOP + 5), RED);
}

TEST_F(LogoTest, OnlyARegularFileIsReadAndNothingWaits)
{
    // A FIFO nobody writes to would block an ordinary open for good.
    ASSERT_EQ(::mkfifo(LOGO_FILE, 0600), 0);
    // ReadPicture must refuse the FIFO and return at once; blocking here would hang the test.
    EXPECT_TRUE(ReadPicture(LOGO_FILE).isNull());
    QFile::remove(LOGO_FILE);

    // A link to the endless character device must be refused as well, though the name itself
    // exists.
    ASSERT_EQ(::symlink("/dev/zero", LOGO_FILE), 0);
    EXPECT_TRUE(ReadPicture(LOGO_FILE).isNull());
    QFile::remove(LOGO_FILE);

    WriteLogo(QByteArray(reinterpret_cast<const char*>(RED_GIF), sizeof RED_GIF));
    // A regular file still reads, at the GIF's 24 x 12 size.
    EXPECT_EQ(ReadPicture(LOGO_FILE).size(), QSize(24, 12));
}
