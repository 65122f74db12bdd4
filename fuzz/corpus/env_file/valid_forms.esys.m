# a comment

source_type = graphic
  source_viewer_prog	view_it  
