/*
** The palette tests' fixture: the canvas environment (a shown top subnet,
** the kit's plain object table) with model files written in its private
** model directory, and the small writers those files need.
*/
#ifndef NT_PALETTE_FIXTURE_H
#define NT_PALETTE_FIXTURE_H

#include <string>
#include <utility>
#include <vector>

#include "nme_testkit_netenv.h"

namespace palette_test {

namespace drv = hux::driver;
using Words = std::vector<std::string>;

/* A text list of the words (the caller destroys it). */
inline KelT_Textlist *words(const Words &w) {
    KelT_Textlist *l = Kel_Textlist_Create();
    for (const std::string &s : w) Kel_Textlist_Append(l, s.c_str());
    return l;
}

/* A JSON array of texts. */
inline std::string json_texts(const Words &w) {
    std::string s = "[";
    for (size_t i = 0; i < w.size(); i++) s += (i ? ",\"" : "\"") + w[i] + "\"";
    return s + "]";
}

struct Palette_Test : tk::Canvas {
    void SetUp() override {
        tk::Canvas::SetUp();
        ntl_browser_dbox_bounds = HuxT_Bbox{300, 145, 735, 415};
    }

    /* A node model with the icon names (fixed, mobile, satellite; "" or
    ** missing: not supported) and keywords. */
    static void node(const char *name, const Words &icons, const Words &keywords = {}) {
        tk::Node_Model nd;
        const char *keys[3] = {"fixed_icon", "mobile_icon", "sat_icon"};
        for (size_t i = 0; i < 3; i++)
            nd.data.push_back({keys[i], i < icons.size() ? icons[i].c_str() : ""});
        for (const std::string &k : keywords) nd.keywords.push_back(k.c_str());
        ASSERT_TRUE(tk::node_model_write(name, nd));
    }
    /* A link model (kind 50) or derived model file (49, 51) with the icon
    ** names of its kinds in order and keywords. */
    static void data_model(int kind, const char *name, const Words &icons,
                           const Words &keywords = {}) {
        static const char *node_keys[] = {"fixed_icon", "mobile_icon", "sat_icon"};
        static const char *link_keys[] = {"simplex_icon", "duplex_icon", "bus_icon", "tap_icon"};
        const char *format = kind == 49   ? "nme-derived-node-model"
                             : kind == 50 ? "nme-link-model"
                                          : "nme-derived-link-model";
        std::string data =
            std::string("\"doc_file\":\"") + name + ".doc\",\"tooltip\":\"about " + name + "\"";
        for (size_t i = 0; i < icons.size(); i++)
            data += std::string(",\"") + (kind == 49 ? node_keys : link_keys)[i] + "\":\"" +
                    icons[i] + "\"";
        std::string text = std::string("{\"format\":\"") + format +
                           "\",\"version\":2,\"keywords\":" + json_texts(keywords) + ",\"data\":{" +
                           data + "}}";
        ASSERT_EQ(Kel_Tfile_Write(kind, name, text.data(), text.size(), nullptr), 1);
    }
    static void link(const char *name, const Words &icons, const Words &keywords = {}) {
        data_model(50, name, icons, keywords);
    }
    /* A custom model list file of that text. */
    static void cml_file(const char *name, const std::string &text) {
        ASSERT_EQ(Kel_Tfile_Write(NTC_CML_FILE_KIND, name, text.data(), text.size(), nullptr), 1);
    }
    /* Replaces the network model's keywords by the words. */
    void model_keywords(const Words &w) {
        KelT_Textlist *l = words(w);
        Kel_Textlist_Transfer(m()->keywords, l);
        Kel_Textlist_Destroy(l);
    }
    static Words lines(const KelT_Textlist *l) { return tk::lines(l); }
    /* The text of the derived node model file of that name ("" when none). */
    static std::string file(const char *name) {
        size_t size = 0;
        char *t = Kel_Tfile_Read_Text(NDC_DERIV_MODEL_FILE_KIND, name, &size);
        std::string s = t ? std::string(t, size) : "";
        Kel_Free_Memory(t);
        return s;
    }
    static std::vector<std::string> error_texts() { return drv::errors(); }

    /* The model dialogs' tests: the dialog opened last, a dialog's title,
    ** a control's state and label, Save... under a name. */
    static HuxT_Dbox *latest() {
        auto all = drv::dialogs();
        return all.empty() ? nullptr : all.back();
    }
    static std::string title(HuxT_Dbox *d) { return d ? Hux_Dbox_Title_Get(d) : ""; }
    static bool enabled(HuxT_Dbox *d, const char *ctl) {
        HuxT_Control *c = drv::control(d, ctl);
        return c && Hux_Ctl_Is_Enabled(c);
    }
    static std::string label(HuxT_Dbox *d, const char *ctl) {
        HuxT_Control *c = drv::control(d, ctl);
        return c ? Hux_Ctl_Label_Get(c) : "";
    }
    static bool save_as(HuxT_Dbox *d, const char *name) {
        drv::answer_file(name);
        return drv::press_button(d, "Save...");
    }
    /* A model's keywords as the palettes read them. */
    static Words keywords_of(const char *name,
                             int (*read)(const char *, KelT_Textlist *) = nd_model_read_keywords) {
        KelT_Textlist *l = Kel_Textlist_Create();
        read(name, l);
        Words w = lines(l);
        Kel_Textlist_Destroy(l);
        return w;
    }
};

} // namespace palette_test

#endif /* NT_PALETTE_FIXTURE_H */
