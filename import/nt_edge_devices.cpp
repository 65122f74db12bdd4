/*
** This is the implementation of a project's edge devices: the list of
** weighted nodes at which traffic enters or leaves, its file (typed file
** kind 79, docs/edge-device-file.md) and the weighted random pick that
** spreads unattributed traffic over the matched devices.
*/
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>
#include <unordered_set>

#include "kel.h"
#include "nt_import_int.h"

namespace {

constexpr int kEdgeKind = 79;
constexpr const char *kPickPackage = "Network / Edge Devices";
constexpr size_t kNameRoom = 512; /* a name and its end: at most 511 characters */
/* The fewest bytes one record takes in the file: an empty name and a
** one-digit weight ("s \ni 1\n"). */
constexpr long long kRecordBytesMin = 7;

// Adds the kind's suffix to the name so that the message shows the file as it is called on disk.
// It only reports; add_devices closes the file and picks its own return value.
void read_refused(const char *name, const std::string &why) {
    std::string file = std::string(name) + Kel_Tfile_Suffix(kEdgeKind);
    Kel_Error_Print(2, KelS_Program_Name, "Edge device file cannot be read:", file.c_str(),
                    why.c_str());
}

/* The hierarchical names of the model's nodes (subnets left out), made
** once for a read so that each device is matched by one look-up. */
std::unordered_set<std::string> node_names(NtT_Model *model) {
    // A null model gives an empty set, so add_devices then loads each device as unmatched rather
    // than failing.
    std::unordered_set<std::string> names;
    if (!model) return names;
    int n = Kel_Ll_Count(model->site_list);
    names.reserve((size_t)n);
    char text[1024];
    for (int i = 0; i < n; i++) {
        auto *site = static_cast<NtT_Site *>(Kel_Ll_Position_N(model->site_list, i));
        if (!site || NT_SITE_IS_SUBNET(site->type)) continue;
        nt_tree_full_name_get(model, site->attr_obj, site->parent_id, text);
        names.emplace(text);
    }
    return names;
}

} // namespace

/* ========================================================================
** Devices
*/

Nt_Edge_Device_Info::Nt_Edge_Device_Info(Nt_Edge_Device_Array *array, const char *an_hname,
                                         int a_weight)
    : hname_(an_hname ? an_hname : ""), weight_(a_weight), owner_(array) {}

// The copy belongs to the list passed in, not to the owner of org, so a later set_weight on it
// reports to the right list. The match flag is copied too, which lets the list's copy constructor
// take the matched totals over without counting again.
Nt_Edge_Device_Info::Nt_Edge_Device_Info(Nt_Edge_Device_Array *array,
                                         const Nt_Edge_Device_Info *org)
    : hname_(org->hname_), weight_(org->weight_), matched_(org->matched_), owner_(array) {}

// The order matters. The backup must be made while weight_ still holds the old value, and the
// difference must be worked out before weight_ is overwritten. A matched device going from 3 to 5
// passes 2 to delta_weight; an unmatched one leaves the sum alone. An equal value returns early,
// so it neither makes a backup nor marks the list modified.
void Nt_Edge_Device_Info::set_weight(int value) {
    if (value == weight_) return;
    if (owner_) owner_->make_backup();
    if (matched_ && owner_) owner_->delta_weight(value - weight_);
    weight_ = value;
    if (owner_) owner_->changed();
}

// The list deletes this object during the call, so nothing here or in the caller may touch the
// device afterwards. The name passed points into the device and dies with it.
void Nt_Edge_Device_Info::remove_device() {
    if (owner_) owner_->remove_device(hname_.c_str()); /* this device goes with it */
}

/* ========================================================================
** The list
*/

Nt_Edge_Device_Array::Nt_Edge_Device_Array(const Nt_Edge_Device_Array &org)
    : count_(0), matched_weight_sum_(org.matched_weight_sum_),
      matched_count_(org.matched_count_), modified_(org.modified_) {
    // Slots start out null and count_ rises as each is filled, so count_ covers only slots that
    // hold a device. The copy gets exactly org.count_ slots and none of the spare ones.
    slots_.assign((size_t)org.count_, nullptr);
    for (int i = 0; i < org.count_; i++) {
        slots_[(size_t)i] = new Nt_Edge_Device_Info(this, org.slots_[(size_t)i]);
        count_++;
    }
}

Nt_Edge_Device_Array::~Nt_Edge_Device_Array() {
    // Slots from count_ on are null, and deleting null does nothing, so the whole vector can be
    // walked. This relies on remove_device and clear setting the slots they empty to null.
    for (Nt_Edge_Device_Info *d : slots_) delete d;
    delete backup_;
}

Nt_Edge_Device_Info *Nt_Edge_Device_Array::operator[](int index) const {
    return index >= 0 && index < count_ ? slots_[(size_t)index] : nullptr;
}

// slots_.size() is the room and count_ the part in use. Room never shrinks here, and when memory
// runs out the old slots stay as they were.
bool Nt_Edge_Device_Array::reserve_slots(long long capacity) {
    if (capacity <= (long long)slots_.size()) return true;
    try {
        slots_.resize((size_t)capacity, nullptr);
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

// Only the first change makes a copy; later ones keep it, so restore_backup goes back to the state
// before the whole run of changes. The copy is taken before modified_ is set, so it carries the
// earlier flag and a restore brings that back as well.
void Nt_Edge_Device_Array::make_backup() {
    if (!backup_) backup_ = new (std::nothrow) Nt_Edge_Device_Array(*this);
    /* The copy has no backup of its own: this list's is null while it is
    ** made, and the copy constructor takes none. */
    modified_ = 1;
}

// Names are not checked for duplicates here; add_devices filters them before it calls. A null
// return means memory ran out and no device was added.
Nt_Edge_Device_Info *Nt_Edge_Device_Array::add_device(const char *hname, int weight,
                                                     int does_match) {
    make_backup();
    if (count_ == (int)slots_.size() && !reserve_slots((long long)slots_.size() + 10))
        return nullptr;
    Nt_Edge_Device_Info *d = new (std::nothrow) Nt_Edge_Device_Info(this, hname, weight);
    if (!d) return nullptr;
    slots_[(size_t)count_++] = d;
    // Only the value 1 counts as a match. The totals must move together with the flag, because
    // get_random_device compares them with its own tally and refuses to pick when they differ.
    if (does_match == 1) {
        d->set_match(1);
        matched_count_++;
        matched_weight_sum_ += weight;
    }
    changed();
    return d;
}

void Nt_Edge_Device_Array::remove_device(const char *hname) {
    make_backup();
    // A null name is treated as the empty name. The first device with an equal name is removed and
    // the search stops there.
    std::string_view name(hname ? hname : "");
    for (int i = 0; i < count_; i++) {
        Nt_Edge_Device_Info *d = slots_[(size_t)i];
        if (d->hname_ != name) continue;
        if (d->matched_) {
            matched_weight_sum_ -= d->weight_;
            matched_count_--;
        }
        delete d;
        // Closes the gap and keeps the order. With four devices and i = 1, slots 2 and 3 move to 1
        // and 2, and slot 3 is set to null; otherwise its device would stand in two slots and be
        // deleted twice.
        std::move(slots_.begin() + i + 1, slots_.begin() + count_, slots_.begin() + i);
        slots_[(size_t)--count_] = nullptr;
        changed();
        return;
    }
}

// Value must be 0 or 1, since anything other than 1 is subtracted from the totals. The early
// return for an unchanged flag keeps a device from being counted twice.
void Nt_Edge_Device_Array::set_match(int index, int value) {
    Nt_Edge_Device_Info *d = (*this)[index];
    if (!d || d->matched_ == value) return;
    make_backup();
    d->set_match(value);
    matched_count_ += value == 1 ? 1 : -1;
    matched_weight_sum_ += value == 1 ? d->weight_ : -d->weight_;
    changed();
}

// Called by set_weight for matched devices only. It makes no backup, as the caller already has.
void Nt_Edge_Device_Array::delta_weight(int d) {
    matched_weight_sum_ += d;
    changed();
}

void Nt_Edge_Device_Array::clear() {
    make_backup();
    /* The devices go with their slots: a count of 0 over live devices
    ** would leave them unreachable, and a later add would write over
    ** them. */
    for (int i = 0; i < count_; i++) {
        delete slots_[(size_t)i];
        slots_[(size_t)i] = nullptr;
    }
    count_ = matched_count_ = 0;
    matched_weight_sum_ = 0;
    changed();
}

// Ownership passes to the caller, who must delete the copy or put it back, as write does when it
// fails.
Nt_Edge_Device_Array *Nt_Edge_Device_Array::extract_backup() {
    Nt_Edge_Device_Array *b = backup_;
    backup_ = nullptr;
    return b;
}

// Makes the present state the one that restore_backup can no longer go behind.
// Nt_Edge_Devices_Open needs this because loading goes through add_device, which makes a backup
// and sets modified_.
void Nt_Edge_Device_Array::force_unmodified() {
    modified_ = 0;
    delete backup_;
    backup_ = nullptr;
}

int Nt_Edge_Device_Array::restore_backup() {
    Nt_Edge_Device_Array *b = extract_backup();
    if (!b) return 0;
    // After the swaps b holds the changed list, so deleting it frees those devices. Pointers to
    // them kept elsewhere are dead from then on.
    std::swap(slots_, b->slots_);
    std::swap(count_, b->count_);
    std::swap(matched_weight_sum_, b->matched_weight_sum_);
    std::swap(matched_count_, b->matched_count_);
    std::swap(modified_, b->modified_);
    // These devices were made with the backup as their owner. Without this line their owner_ would
    // point to the list deleted next.
    for (int i = 0; i < count_; i++) slots_[(size_t)i]->owner_ = this;
    delete b; /* with the devices of the changed list */
    changed();
    return 1;
}

/* ========================================================================
** The file
*/

int Nt_Edge_Device_Array::add_devices(const char *tfile_name, NtT_Model *nt_model_ptr) {
    // Appends to what the list already holds. Returns 1 when the file was read, 0 when there is no
    // name or no path for it, and -1 when reading failed. Failures up to the count check leave the
    // list untouched.
    KEL_FN("Nt_Edge_Device_Array::add_devices");
    char path[KELC_TFILE_PATH_SIZE];
    if (!tfile_name || Kel_Tfile_Path(kEdgeKind, tfile_name, path, sizeof path) != 1) return 0;
    KelT_File *f = Kel_Tfile_Open(KELC_TFILE_READ, kEdgeKind, tfile_name, nullptr, 0);
    if (!f) return -1;
    int count = 0;
    if (Kel_Tfile_File_Start(f, kEdgeKind) != 1) { /* it printed why */
        Kel_File_Close(f);
        return -1;
    }
    if (Kel_File_Ptbl_Read_Int(f, &count) != 1) {
        read_refused(tfile_name, "it has no device count after its header");
        Kel_File_Close(f);
        return -1;
    }
    struct stat st;
    // Bounds the count before memory is reserved for it: a file of 70 bytes can hold at most 10
    // records. The header's bytes are not taken off, so the limit is generous. If stat fails the
    // room is 0 and only a count of 0 passes.
    long long room = ::stat(path, &st) == 0 ? (long long)st.st_size / kRecordBytesMin : 0;
    if (count < 0 || count > room) {
        read_refused(tfile_name, "its device count " + std::to_string(count) +
                                     (count < 0 ? " is negative"
                                                : " is more than the file could hold"));
        Kel_File_Close(f);
        return -1;
    }
    make_backup();
    // Room for the whole count is reserved at once. The sum is taken as long long so that two
    // large ints cannot overflow.
    if (!reserve_slots((long long)count_ + count)) {
        read_refused(tfile_name, "memory ran out");
        Kel_File_Close(f);
        return -1;
    }
    std::unordered_set<std::string> held; /* a name read twice: the first wins */
    held.reserve((size_t)(count_ + count));
    // Names already in the list count as read, so they win over the same names in the file.
    for (int i = 0; i < count_; i++) held.insert(slots_[(size_t)i]->hname_);
    std::unordered_set<std::string> nodes = node_names(nt_model_ptr);
    int result = 1;
    char hname[kNameRoom];
    for (int i = 0; i < count; i++) {
        int weight = 0;
        if (Kel_File_Ptbl_Read_String(f, hname, sizeof hname) != 1 ||
            Kel_File_Ptbl_Read_Int(f, &weight) != 1) {
            read_refused(tfile_name, "device " + std::to_string(i + 1) + " of " +
                                         std::to_string(count) +
                                         " does not read (a name of 512 characters or more, "
                                         "or the file cut short); the devices before it are "
                                         "kept");
            result = -1;
            break;
        }
        // The weight has been read by now, so skipping a duplicate leaves the file at the next
        // record. The list may therefore grow by less than count.
        if (!held.insert(hname).second) continue;
        /* The slots are reserved and the backup made: this adds only. */
        if (!add_device(hname, weight, nodes.count(hname) ? 1 : 0)) {
            read_refused(tfile_name, "memory ran out");
            result = -1;
            break;
        }
    }
    changed();
    Kel_File_Close(f);
    return result;
}

int Nt_Edge_Device_Array::write(const char *tfile_name) {
    KEL_FN("Nt_Edge_Device_Array::write");
    // The backup is held aside until the outcome is known: success deletes it, and failure puts it
    // back so that the changes can still be undone.
    Nt_Edge_Device_Array *kept = extract_backup();
    auto failed = [&](KelT_File *f) {
        if (f) Kel_File_Abort(f); /* the old file stays whole */
        backup_ = kept;
        return -1;
    };
    if (!tfile_name) return failed(nullptr);
    // An empty list is stored as no file at all, so an existing one is removed. If there is none,
    // that is already success.
    if (count_ == 0) {
        if (Kel_Tfile_Exists(kEdgeKind, tfile_name) &&
            Kel_Tfile_Remove(kEdgeKind, tfile_name) != 1)
            return failed(nullptr);
        delete kept;
        modified_ = 0;
        return 1;
    }
    KelT_File *f = Kel_Tfile_Open(KELC_TFILE_WRITE, kEdgeKind, tfile_name, nullptr, 0);
    if (!f) return failed(nullptr);
    KelT_Tfile_Hdr *hdr = Kel_Tfile_Hdr_Create(kEdgeKind);
    bool ok = hdr && Kel_File_Seek(f, 0) == 1 && Kel_Tfile_Hdr_Write(f, hdr) == 1 &&
              Kel_File_Ptbl_Write_Int(f, count_) == 1;
    for (int i = 0; ok && i < count_; i++)
        ok = Kel_File_Ptbl_Write_String(f, slots_[(size_t)i]->get_hname()) == 1 &&
             Kel_File_Ptbl_Write_Int(f, slots_[(size_t)i]->get_weight()) == 1;
    ok = ok && Kel_File_Seek(f, 0) == 1 && Kel_Tfile_Hdr_Write(f, hdr) == 1;
    Kel_Tfile_Hdr_Destroy(hdr);
    if (!ok) return failed(f);
    // The file is gone once closed, even when the close fails, so failed gets null and does not
    // abort it again.
    if (Kel_File_Close(f) != 1) return failed(nullptr); /* the close discarded the write */
    delete kept;
    modified_ = 0;
    return 1;
}

/* ========================================================================
** The weighted pick
*/

void Nt_Edge_Device_Array::pick_prepare() {
    // The tables are kept between picks and rebuilt only when pick_valid_ is false. They hold slot
    // positions, so they are good only while the list stays as it is.
    if (pick_valid_) return;
    pick_bad_weight_ = false;
    pick_count_ = 0;
    pick_sum_ = 0;
    pick_cumulative_.clear();
    pick_index_.clear();
    for (int i = 0; i < count_; i++) {
        const Nt_Edge_Device_Info *d = slots_[(size_t)i];
        // Tested before the match flag, so even an unmatched device with a weight of 0 stops all
        // picks. The tables are then incomplete, which is why the caller looks at pick_bad_weight_
        // first.
        if (d->weight_ < 1) {
            pick_bad_weight_ = true;
            break;
        }
        if (!d->matched_) continue;
        pick_count_++;
        pick_sum_ += d->weight_;
        // Weights 2, 5 and 3 with the middle device unmatched give running totals 2 and 5 and slot
        // indexes 0 and 2.
        pick_cumulative_.push_back(pick_sum_);
        pick_index_.push_back(i);
    }
    pick_valid_ = true;
}

// Returns null when a check fails or no device matches. The name belongs to the picked device, so
// it must not be kept past that device's removal.
const char *Nt_Edge_Device_Array::get_random_device() {
    KEL_FN("Nt_Edge_Device_Array::get_random_device");
    pick_prepare();
    if (pick_bad_weight_) {
        Kel_Error_Print(4, kPickPackage, "An edge device's weight is",
                        "less than or equal to zero", nullptr);
        return nullptr;
    }
    if (pick_count_ != matched_count_) {
        Kel_Error_Print(4, kPickPackage, "The number of matching edge devices",
                        "is not what it is believed to be.", nullptr);
        return nullptr;
    }
    if (pick_sum_ != matched_weight_sum_) {
        Kel_Error_Print(4, kPickPackage, "The sum of the edge devices'", "weights is not what it is",
                        "believed to be.");
        return nullptr;
    }
    if (pick_count_ == 0) return nullptr;
    const long long total = pick_sum_;
    // With running totals 2 and 5, an r of 0 or 1 picks the first device and 2, 3 or 4 the second,
    // which gives chances of 2/5 and 3/5. A total too large for an int takes the floating-point
    // way.
    long long r = total <= 0x7fffffff ? Kel_Random_Limit((int)total)
                                      : (long long)(Kel_Random_Number() * (double)total);
    /* The first device whose running total exceeds r. */
    auto at = std::upper_bound(pick_cumulative_.begin(), pick_cumulative_.end(), r);
    // Reached only if r is not below the total. The table has at least one entry here, because a
    // count of 0 returned earlier.
    if (at == pick_cumulative_.end()) {
        Kel_Error_Print(4, kPickPackage, "Unable to randomly select an edge device.",
                        "Using the first edge device.", nullptr);
        at = pick_cumulative_.begin();
    }
    return slots_[(size_t)pick_index_[(size_t)(at - pick_cumulative_.begin())]]->get_hname();
}

/* ========================================================================
** Entries of the project editor
*/

extern "C" Nt_Edge_Device_Array *Nt_Edge_Devices_Open(const char *tfile_name,
                                                      NtT_Model *nt_model_ptr) {
    KEL_FN("Nt_Edge_Devices_Open");
    auto *a = new (std::nothrow) Nt_Edge_Device_Array;
    if (!a) return nullptr;
    // The result is not looked at: when the file cannot be read, the caller still gets a list,
    // empty or with the devices read before the fault. Null from this function means only that
    // memory ran out.
    a->add_devices(tfile_name, nt_model_ptr);
    a->force_unmodified();
    return a;
}

extern "C" void Nt_Edge_Devices_Delete(Nt_Edge_Device_Array *ed_ptr) {
    if (!ed_ptr) return;
    /* A browser over the list goes first: it links the list's devices. */
    nt_edge_devices_browsers_close(ed_ptr);
    delete ed_ptr;
}

extern "C" void Nt_Edge_Devices_Save(Nt_Edge_Device_Array *ed_ptr, const char *tfile_name) {
    // A failed write leaves modified_ set and the backup in place.
    if (ed_ptr && !ed_ptr->is_saved()) ed_ptr->write(tfile_name);
}

extern "C" void Nt_Edge_Devices_Save_As(Nt_Edge_Device_Array *ed_ptr, const char *old_name,
                                        const char *new_name) {
    KEL_FN("Nt_Edge_Devices_Save_As");
    if (!new_name) return;
    // The list in memory takes precedence, so its unsaved changes go to the new name. The old file
    // is copied only when no list is open. An empty list leaves no file under the new name.
    if (ed_ptr) ed_ptr->write(new_name);
    else if (old_name && Kel_Tfile_Exists(kEdgeKind, old_name))
        Kel_Tfile_Copy(kEdgeKind, old_name, new_name);
}

extern "C" int Nt_Edge_Devices_Saved_Is(Nt_Edge_Device_Array *ed_ptr) {
    // No list counts as saved, since there is nothing to lose.
    return !ed_ptr || ed_ptr->is_saved() ? 1 : 0;
}
