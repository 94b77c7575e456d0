#pragma once
// A level catalogue emptied before and after each test, the level
// definitions file served from a folder of the test's own (writeDefinitions)
// or from Resources/ (useShippedDefinitions), and every warning recorded.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "foundation/GameUtils.h"
#include "play/LevelCatalog.h"

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto* fu = engine::FileUtils::getInstance();
        savedPaths = fu->getSearchPaths();
        savedRoot = fu->getResourceRoot();
        folder = fu->getWritablePath() + "definitions/";
        std::filesystem::remove_all(folder);
        fu->createDirectory(folder);
        clearCatalogue();
        GameUtils::g_tableSpec = TableSpec{};
        engine::setLogSink([this](engine::LogLevel level, const std::string& line) {
            if (level >= engine::LogLevel::Warning) warnings.push_back(line);
        });
    }
    void TearDown() override
    {
        engine::setLogSink(nullptr);
        clearCatalogue();
        auto* fu = engine::FileUtils::getInstance();
        fu->setResourceRoot(savedRoot);
        fu->setSearchPaths(savedPaths);
        GameUtils::setRandomSeed(1);
    }

    static void clearCatalogue()
    {
        LevelCatalog::g_listedLevels.clear();
        LevelCatalog::g_generatedLevels.clear();
    }
    // Serves `text` as the definitions file (alone: Resources/ is not searched).
    void writeDefinitions(const std::string& text)
    {
        auto* fu = engine::FileUtils::getInstance();
        ASSERT_TRUE(fu->writeStringToFile(text, folder + kLevelDefinitionsFile));
        fu->setResourceRoot(folder);
        fu->setSearchPaths({folder});
    }
    // No definitions file anywhere.
    void removeDefinitions()
    {
        std::filesystem::remove(folder + kLevelDefinitionsFile);
        auto* fu = engine::FileUtils::getInstance();
        fu->setResourceRoot(folder);
        fu->setSearchPaths({folder});
    }
    bool warned(const std::string& part) const
    {
        for (const std::string& w : warnings)
            if (w.find(part) != std::string::npos) return true;
        return false;
    }

    std::string folder;
    std::vector<std::string> warnings;

private:
    std::vector<std::string> savedPaths;
    std::string savedRoot;
};
