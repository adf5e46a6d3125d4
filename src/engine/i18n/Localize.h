#pragma once
// Puts the localised text of a term into the Text on its object, with named
// parameters ("SCORE") filled in, in the plural form of its count when one
// is set.
#include <string>

#include "engine/core/Component.h"
#include "engine/i18n/Localization.h"

namespace engine
{

class Text;

class Localize : public Component
{
public:
    std::string Term;
    // Off: parameters are ignored and the term's text is shown as written.
    bool AllowLocalizedParameters = true;

    void SetTerm(std::string term);
    // `localize`: write the text now.
    void SetParameterValue(const std::string& name, const std::string& value, bool localize = true);
    // The count whose plural form the text takes.
    void SetCount(long long count, bool localize = true);
    void OnLocalize();

    void Awake() override { OnLocalize(); }

private:
    LocalizationParams params_;
    std::string filled_;  // the last text written, its storage reused
    long long count_ = 0;
    bool counted_ = false;
};

}  // namespace engine
