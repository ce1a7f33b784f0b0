// The caption string table: both languages for every entry, the quoted texts, the language switch.
#include "lcaptions.h"

#include <gtest/gtest.h>

namespace {

TEST(Captions, EveryEntryHasBothLanguages)
{
    const LCaptions &t = LCaptions::Instance();
    ASSERT_GT(t.Size(), 100);
    for (int id : t.Ids()) {
        ASSERT_TRUE((id >= 30001 && id < 31000) || (id >= 31001 && id < 32000)) << id;
        const int english = id < 31000 ? id : id - 1000;
        EXPECT_TRUE(t.Contains(english)) << id;
        EXPECT_TRUE(t.Contains(english + 1000)) << id;
        EXPECT_FALSE(t.Raw(id).isEmpty()) << id;
    }
}

TEST(Captions, QuotedTexts)
{
    const LCaptions &t = LCaptions::Instance();
    const struct {
        int id;
        const char *text;
    } cases[] = {
        {30035, "Scaning"},          {31035, "搜索"},
        {30036, "No Device found."}, {31036, "未發現USB硬件，確認進入演示模式。"},
        {30037, "Scaning"},          {31037, "重新搜索"},
        {30038, "Exit"},             {31038, "演示模式"},
        {30013, "C&hinese"},         {31013, "English"},
        {30089, "Disconnect"},       {31089, "斷線"},
        {30090, "Connect"},          {31090, "連線"},
        {30001, "File"},             {31001, "文件"},
        {31033, "斷電不記憶且開機默認U01"},
        {30054, "   Limit"},         {30068, "Muisc"},
        {30028, "Mic&&Music"},       {31046, "音量"},
        {31044, "限制器"},           {31083, "反相"},
        {31058, "反饋抑制"},         {31053, "噪聲門"},
        {30225, "In Auto mode, BBE will trun off automatically when MIC has signal"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(t.Raw(c.id), QString::fromUtf8(c.text)) << c.id;
}

TEST(Captions, LanguageSelectsTheEntry)
{
    LCaptions t = LCaptions::FromText(QStringLiteral("# comment\n30001\tFile\r\n31001\t文件\n\nbad line\n30002\t  Spaced \n"));
    EXPECT_EQ(t.Size(), 3);
    EXPECT_TRUE(t.Chinese()) << "the editor starts in Chinese";
    EXPECT_EQ(t.Text(30001), QStringLiteral("文件"));
    t.SetChinese(false);
    EXPECT_EQ(t.Text(30001), QStringLiteral("File"));
    EXPECT_EQ(t.Text(30002), QStringLiteral("  Spaced "));
    EXPECT_EQ(t.Text(30099), QString());
}

}  // namespace
