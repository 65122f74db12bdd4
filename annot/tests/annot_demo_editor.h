/*
** The entry points and menu commands of the annotation demo editor (prefix
** ad, annot_demo_editor.cpp), declared so that the host's `call` knows
** them: it runs only functions whose declaration it has read.
*/
#ifndef ANNOT_DEMO_EDITOR_H
#define ANNOT_DEMO_EDITOR_H

#define AD_EXPORT extern "C" __attribute__((visibility("default")))

AD_EXPORT void *ad_alloc_env(void);
AD_EXPORT void ad_install_env(void *env);
AD_EXPORT int ad_init_env(void);
AD_EXPORT void ad_close(void *env);
AD_EXPORT void ad_cover_palette(void);
AD_EXPORT void ad_cover_rect(void);
AD_EXPORT void ad_cover_ellipse(void);
AD_EXPORT void ad_cover_line(void);
AD_EXPORT void ad_cover_note(void);
AD_EXPORT void ad_cover_select_all(void);
AD_EXPORT void ad_cover_deselect_all(void);
AD_EXPORT void ad_cover_list(void);

#endif /* ANNOT_DEMO_EDITOR_H */
