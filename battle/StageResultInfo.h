#pragma once
#include <vector>

#include "data/Item.h"

// The rewards of one stage row: private item copies whose counts are the amounts.
class StageResultInfo {
public:
    std::vector<Item> listRewardItem;

    // Appends the item itself (callers pass a copy of a table row) with nCount as its count.
    void AddItem(Item item, int nCount) {
        item.nItemCount = nCount;
        listRewardItem.push_back(std::move(item));
    }
};
