/*
** The characteristic dictionary of a topology platform (typed file kind
** 71, docs/characteristic-dictionary-file.md): its reader.
*/
#include "gaw.h"

Gaw_Dict::Gaw_Dict(const char *name) { read(name); }

void Gaw_Dict::clear() {
    status_ = 0;
    platform_.clear();
    characts_.clear();
    values_.clear();
}

int Gaw_Dict::read(const char *name) {
    clear();
    (void)name;
    return -1;
}

int Gaw_Dict::read_text(const char *text, size_t size, const char *source, std::string *why) {
    clear();
    (void)text, (void)size, (void)source, (void)why;
    return -1;
}

const char *Gaw_Dict::charact_translate(const char *platform_charact) const {
    if (!platform_charact) return nullptr;
    auto it = characts_.find(platform_charact);
    return it == characts_.end() ? nullptr : it->second.c_str();
}

const char *Gaw_Dict::value_translate(const char *charact, const char *platform_value) const {
    if (!charact || !platform_value) return nullptr;
    auto it = values_.find(std::string(charact) + '\n' + platform_value);
    return it == values_.end() ? nullptr : it->second.c_str();
}
