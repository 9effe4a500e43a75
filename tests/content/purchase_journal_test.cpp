// The purchases kept on the device between the charge and the grant: a file of them that cannot
// be read is set aside for support before the next purchase writes its own.
#include <filesystem>
#include <fstream>
#include <string>

#include "data/ShopItemDatabase.h"
#include "content/ShopUI.h"
#include "engine/platform/Paths.h"
#include "shop_scene_fixture.h"
#include "support/files.h"

namespace {

class PurchaseJournal : public ShopScene {};

TEST_F(PurchaseJournal, ADamagedFileIsSetAsideNotWrittenOverByTheNextPurchase) {
    const std::filesystem::path file = engine::Paths::DataDir() / "unfinished-purchases.json";
    std::filesystem::path aside = file;
    aside += ".damaged";
    const std::string damaged = R"([{"Id":"p-1","Player":)";
    testsupport::WriteFile(file, damaged);

    const int price = ShopItemDatabase::Get().GetPointPrice(ShopItemType::Gold_2000);
    ASSERT_NO_FATAL_FAILURE(Grant(CurrencyType::Point, price));
    const int gold = ServerBalance(CurrencyType::Gold);
    Cool();
    hub->shopUI->Show();
    hub->shopUI->StartCoroutine(hub->shopUI->BuyShopItem(ShopItemType::Gold_2000));
    ASSERT_NO_FATAL_FAILURE(Answer(true));
    ASSERT_TRUE(RunUntil([&] { return !std::filesystem::exists(file); }, 15)) << "the purchase is finished";
    Settle(1);

    EXPECT_EQ(ServerBalance(CurrencyType::Gold), gold + 2000);
    EXPECT_EQ(testsupport::ReadFile(aside), damaged) << "what the damaged file held is still there";
}

TEST_F(PurchaseJournal, APurchaseTheDeviceCannotKeepChargesNothingAndSaysSo) {
    // A folder where the file should be, and every name it could be set aside under taken: the
    // purchase cannot be kept, so a lost answer after its charge could never be settled.
    const std::filesystem::path file = engine::Paths::DataDir() / "unfinished-purchases.json";
    std::filesystem::create_directories(file / "blocked");
    for (int n = 1; n <= 100; ++n) {
        std::filesystem::path aside = file;
        aside += n == 1 ? std::string(".damaged") : ".damaged." + std::to_string(n);
        std::ofstream(aside) << "taken";
    }

    const int price = ShopItemDatabase::Get().GetPointPrice(ShopItemType::Gold_2000);
    ASSERT_NO_FATAL_FAILURE(Grant(CurrencyType::Point, price));
    const int points = ServerBalance(CurrencyType::Point);
    const int gold = ServerBalance(CurrencyType::Gold);
    Cool();
    hub->shopUI->Show();
    hub->shopUI->StartCoroutine(hub->shopUI->BuyShopItem(ShopItemType::Gold_2000));
    ASSERT_NO_FATAL_FAILURE(Answer(true));
    ASSERT_TRUE(RunUntil([&] { return LastPopUp() == En("재화를 사용하지 못했습니다. 다시 시도해 주세요."); }, 5))
        << LastPopUp();
    Settle(1);

    EXPECT_EQ(ServerBalance(CurrencyType::Point), points);
    EXPECT_EQ(ServerBalance(CurrencyType::Gold), gold);
}

}  // namespace
