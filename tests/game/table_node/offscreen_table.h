#pragma once
// The table fixture drawn offscreen with the GL backend: a kFrameW x kFrameH
// frame over a dark background, the table centred along its bottom edge.
// BILLIARDS_KEEP_SHOTS=1 writes each captured frame into the test's writable
// path (BILLIARDS_KEEP_TEST_DIR=1 keeps it).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "Offscreen.h"
#include "ReferenceImage.h"
#include "engine/FileUtils.h"
#include "engine/GLRenderer.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "table_fixture.h"

constexpr int kFrameW = 1280, kFrameH = 720;

class OffscreenTableTest : public TableTest {
protected:
    // The table's scale, and the height of its bottom edge in the frame.
    OffscreenTableTest(float scale, float bottom) : tableScale(scale), tableBottom(bottom) {}

    void SetUp() override
    {
        using namespace engine;
        renderer = offscreenRenderer(kFrameW, kFrameH);
        ASSERT_NE(renderer, nullptr) << "offscreen GL must work here (EGL + Mesa)";
        TableTest::SetUp();
        if (HasFatalFailure()) return;
        Director::getInstance()->setRenderer(renderer.get());
        scene->addChild(LayerColor::create(Color4B(18, 24, 34, 255), kFrameW, kFrameH), -1);
        table->setAnchorPoint(Vec2(0.5f, 0));
        table->setScale(tableScale);
        table->setPosition(Vec2(kFrameW / 2.0f, tableBottom));
    }
    void TearDown() override
    {
        if (shot) shot->release();
        shot = nullptr;
        engine::Director::getInstance()->setRenderer(nullptr);
        TableTest::TearDown();
        renderer.reset();
    }

    // Draws the next frame into `shot`.
    void capture(const char* name)
    {
        engine::Director::getInstance()->stepFrames(1);
        if (shot) shot->release();
        shot = renderer->newImageFromFrame();
        ASSERT_NE(shot, nullptr);
        keepShot(*shot, name);
    }
    // The captured pixel under a world point.
    uint32_t pixel(const engine::Vec2& w) const
    {
        return shot->getPixel(static_cast<int>(w.x), kFrameH - 1 - static_cast<int>(w.y));
    }
    // The captured pixel under a table-area point.
    uint32_t at(const engine::Vec2& areaPoint) const { return pixel(world(areaPoint)); }

    std::unique_ptr<engine::GLRenderer> renderer;
    engine::Image* shot = nullptr;

private:
    float tableScale;
    float tableBottom;
};
