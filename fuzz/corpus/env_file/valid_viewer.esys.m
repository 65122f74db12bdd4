source_type text
source_viewer_prog "esys_view"
