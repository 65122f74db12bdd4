#!/bin/sh
# Stands in for a spreadsheet program in the examples: writes what it was
# given (the count of its arguments, the first one, and the first three
# lines of that file) to spreadsheet.txt in the folder it runs in.
{
  printf 'arguments: %s\n' "$#"
  printf 'file: %s\n' "$1"
  head -n 3 "$1"
} > spreadsheet.txt.part && mv spreadsheet.txt.part spreadsheet.txt
