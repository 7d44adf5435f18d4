/*
 * Looks up the word for ID on each enable; objects without a text widget are skipped.
 */
#include "data/language/MultiLanguageItem.h"

#include "data/language/MultiLanguage.h"
#include "engine/ui/Graphic.h"

void MultiLanguageItem::OnEnable() {
    if (ID < 0) return;
    if (auto* text = GetComponent<engine::Text>()) text->set_text(MultiLanguage::Instance().GetWord(ID));
}
