/*
 * Checks that a picture window finds its image on the view's search path, takes the image's size,
 * and deletes itself on either closing key.
 */
#include "HostCommandFakes.h"

#include <HalvaneView.h>
#include <PicWnd.h>

#include <QDir>
#include <QImage>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(PicWnd, ShowsAPictureOfTheSearchPathAndClosesOnEscapeOrZero)
{
    TemporarySettings settings;
    CHalvaneDoc doc;
    CHalvaneView view(&doc);
    const QString pictures = settings.path("pictures");
    ASSERT_TRUE(QDir().mkpath(pictures));
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(pictures + "/ward.png"));
    view.screenPictures().SetMediaSearchPath({pictures});

    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_0}) {
        // The QPointer turns null when the window is deleted, so the test can watch for that
        // without touching freed memory.
        QPointer<CPicWnd> window = new CPicWnd(&view);
        ASSERT_TRUE(window->ShowImage("ward.png", "Ward"));
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Ward"));
        EXPECT_EQ(window->size(), QSize(40, 30));
        EXPECT_GE(window->x(), 0);
        QTest::keyClick(window.data(), key);
        QTest::qWait(0);
        // Delivers the deferred delete now, before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << key;
    }
    auto* missing = new CPicWnd(&view);
    EXPECT_FALSE(missing->ShowImage("absent.png", "None"));
    // The file exists, but a name that climbs out of the search folder is refused.
    EXPECT_FALSE(missing->ShowImage("../pictures/ward.png", "Outside"));
    delete missing;
}

} // namespace
