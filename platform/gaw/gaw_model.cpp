/*
** The intermediate topology model: entities, their characteristics and
** link ends, and the translation of characteristics by a dictionary.
*/
#include <string.h>

#include <new>

#include "gaw.h"
#include "lineread.h"

/* The entities of a model by id: their places in the model, found through
** the ids the entities keep. */
struct Gaw_Id_Index {
    lineread::Name_Index index;
};

/* ========================================================================
** Entities
*/
void *Gaw_Entity::operator new(size_t size) {
    void *block = Kel_Pool_Alloc(size);
    if (!block) throw std::bad_alloc();
    return block;
}

void Gaw_Entity::operator delete(void *block, size_t size) { Kel_Pool_Free(block, size); }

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
Gaw_Model::Gaw_Model() = default;

Gaw_Model::~Gaw_Model() {
    for (Gaw_Entity *e : entities_) delete e;
}

Gaw_Entity *Gaw_Model::get_entity(int i) const {
    return i >= 0 && i < num_entities() ? entities_[i] : nullptr;
}

Gaw_Entity *Gaw_Model::add_entity(int kind, const char *id, const char *name, Gaw_Entity *parent) {
    if (!GAWC_KIND_VALID(kind)) return nullptr;
    if (parent && !holds(parent)) return nullptr;
    if (!by_id_) by_id_ = std::make_unique<Gaw_Id_Index>();
    if (entities_.size() == entities_.capacity()) entities_.reserve(2 * entities_.size() + 16);
    const int at = static_cast<int>(entities_.size());
    Gaw_Entity *e = new Gaw_Entity;
    int entered;
    try {
        if (id && *id) e->id_ = id;
        else e->id_ = "e" + std::to_string(at);
        e->name_ = name ? name : "";
        /* Entered under the place it is about to take (no name is asked of
        ** that place), unless the id is the model's already. */
        entered = by_id_->index.insert(e->id_, at,
                                       [this](int i) -> const std::string & { return entities_[i]->id_; });
    } catch (...) {
        delete e;
        throw;
    }
    if (entered != at) {
        delete e;
        return nullptr;
    }
    e->kind_ = kind;
    e->parent_ = parent;
    e->index_ = static_cast<size_t>(at);
    entities_.push_back(e); /* room made above */
    return e;
}

int Gaw_Model::link_ends_set(Gaw_Entity *link, Gaw_Entity *a, Gaw_Entity *b) {
    if (!holds(link) || link->num_ends() != 2 || !holds(a) || !holds(b)) return -1;
    link->ends_[0] = a;
    link->ends_[1] = b;
    return 1;
}

Gaw_Entity *Gaw_Model::find_entity(const char *id) const {
    if (!id || !by_id_) return nullptr;
    const int at = by_id_->index.find(id, [this](int i) -> const std::string & { return entities_[i]->id_; });
    return at < 0 ? nullptr : entities_[static_cast<size_t>(at)];
}

void Gaw_Model::translate_characteristics(const Gaw_Dict *dict) {
    if (!dict || dict->get_status() == 0) return;
    for (Gaw_Entity *e : entities_) {
        for (auto &c : e->characts_) {
            if (const char *name = dict->charact_translate(c.first.c_str())) c.first = name;
            if (const char *value = dict->value_translate(c.first.c_str(), c.second.c_str()))
                c.second = value;
        }
    }
}
