/*
** The intermediate topology model: entities, their characteristics and
** link ends, and the translation of characteristics by a dictionary.
*/
#include <string.h>

#include "gaw.h"

/* ========================================================================
** Entities
*/
const char *Gaw_Entity::get_charact_name(int i) const {
    return i >= 0 && i < num_characts() ? characts_[i].first.c_str() : nullptr;
}

const char *Gaw_Entity::get_charact_value(int i) const {
    return i >= 0 && i < num_characts() ? characts_[i].second.c_str() : nullptr;
}

const char *Gaw_Entity::get_charact(const char *name) const {
    if (!name) return nullptr;
    for (const auto &c : characts_)
        if (c.first == name) return c.second.c_str();
    return nullptr;
}

// Replaces in place, so an existing characteristic keeps its index and a new one goes last. A null
// or empty name is ignored; a null value is stored as "".
void Gaw_Entity::set_charact(const char *name, const char *value) {
    if (!name || !*name) return;
    for (auto &c : characts_)
        if (c.first == name) {
            c.second = value ? value : "";
            return;
        }
    characts_.emplace_back(name, value ? value : "");
}

/* ========================================================================
** The model
*/
Gaw_Model::~Gaw_Model() {
    // The model owns its entities: pointers it handed out end here.
    for (Gaw_Entity *e : entities_) delete e;
}

Gaw_Entity *Gaw_Model::get_entity(int i) const {
    return i >= 0 && i < num_entities() ? entities_[i] : nullptr;
}

// Returns null, with nothing added, for an invalid kind, a parent this model does not hold or an
// id already taken.
Gaw_Entity *Gaw_Model::add_entity(int kind, const char *id, const char *name, Gaw_Entity *parent) {
    if (!GAWC_KIND_VALID(kind)) return nullptr;
    if (parent && !holds(parent)) return nullptr;
    // With two entities present, a null or empty id becomes "e2", which must pass the duplicate
    // test too.
    std::string key = id && *id ? id : "e" + std::to_string(entities_.size());
    if (by_id_.count(key)) return nullptr;
    Gaw_Entity *e = new Gaw_Entity;
    e->kind_ = kind;
    e->id_ = key;
    e->name_ = name ? name : "";
    e->parent_ = parent;
    // Taken before push_back, so it is the entity's own position in entities_.
    e->index_ = entities_.size();
    entities_.push_back(e);
    by_id_.emplace(key, e);
    return e;
}

int Gaw_Model::link_ends_set(Gaw_Entity *link, Gaw_Entity *a, Gaw_Entity *b) {
    // holds(link) is tested before link is dereferenced. On -1 both ends stay as they were.
    if (!holds(link) || link->num_ends() != 2 || !holds(a) || !holds(b)) return -1;
    link->ends_[0] = a;
    link->ends_[1] = b;
    return 1;
}

Gaw_Entity *Gaw_Model::find_entity(const char *id) const {
    if (!id) return nullptr;
    auto it = by_id_.find(id);
    return it == by_id_.end() ? nullptr : it->second;
}

void Gaw_Model::translate_characteristics(const Gaw_Dict *dict) {
    if (!dict || dict->get_status() == 0) return;
    for (Gaw_Entity *e : entities_) {
        for (auto &c : e->characts_) {
            // The name is replaced first, so the value is looked up under the translated name.
            // With "charact type kind" and "value kind rtr router", type=rtr becomes kind=router.
            // Whatever has no entry stays as it is.
            if (const char *name = dict->charact_translate(c.first.c_str())) c.first = name;
            if (const char *value = dict->value_translate(c.first.c_str(), c.second.c_str()))
                c.second = value;
        }
    }
}
