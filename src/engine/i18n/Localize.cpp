/*
 * Each setter stores its value first, and OnLocalize then rebuilds the whole text from everything
 * stored. Several values can therefore be set with `localize` false and written once by the last
 * call.
 */
#include "engine/i18n/Localize.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace engine
{

void Localize::SetTerm(std::string term)
{
    Term = std::move(term);
    OnLocalize();
}

void Localize::SetParameterValue(const std::string& name, const std::string& value, bool localize)
{
    params_[name] = value;
    if (localize)
        OnLocalize();
}

void Localize::SetCount(long long count, bool localize)
{
    count_ = count;
    // Set for 0 too, so a zero count still takes the plural path.
    counted_ = true;
    if (localize)
        OnLocalize();
}

void Localize::OnLocalize()
{
    auto* text = GetComponent<Text>();
    // Without a Text or a term, the text shown before stays.
    if (!text || Term.empty())
        return;
    // Through a kept buffer into the text's own storage: a score written
    // each landing allocates nothing.
    static const LocalizationParams none;
    const LocalizationParams& params = AllowLocalizedParameters ? params_ : none;
    if (counted_)
        Localization::GetPluralInto(filled_, Term, count_, params);
    else
        Localization::GetInto(filled_, Term, params);
    text->SetText(filled_.c_str());
}

}  // namespace engine
