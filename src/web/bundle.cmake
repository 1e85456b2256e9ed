# SPDX-License-Identifier: MIT
# Joins the pictures into one file (cmake -DOUT=file -DIN=a|b|... -P bundle.cmake):
# the page fetches one file instead of twenty-one, each picture still whole
# XPM text beginning with its "/* XPM */" line.
string(REPLACE "|" ";" pictures "${IN}")
file(WRITE ${OUT}.part "")
foreach(picture ${pictures})
  file(READ ${picture} text)
  file(APPEND ${OUT}.part "${text}")
endforeach()
file(RENAME ${OUT}.part ${OUT})
