// The purchases kept on the device between the charge and the grant: a file of them that cannot
// be read is set aside for support before the next purchase writes its own.
#include <filesystem>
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

}  // namespace
