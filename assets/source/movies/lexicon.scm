; Words that festival's voice says wrongly, as it should say them: (name part-of-speech ((syllable stress) ...)).
; The phones are those of festival's US English lexicon; (lex.lookup "word") shows what it would say by itself.
(lex.add.entry '("gibbous" nil (((g ih) 1) ((b ax s) 0))))
(lex.add.entry '("kilometre" nil (((k ih) 1) ((l ax) 0) ((m iy) 1) ((t ax) 0))))
(lex.add.entry '("kilometres" nil (((k ih) 1) ((l ax) 0) ((m iy) 1) ((t ax z) 0))))
(lex.add.entry '("metres" nil (((m iy) 1) ((t ax z) 0))))
(lex.add.entry '("barycentre" nil (((b ae) 1) ((r ih) 0) ((s eh n) 2) ((t ax) 0))))
(lex.add.entry '("meridian" nil (((m ax) 0) ((r ih) 1) ((d iy) 0) ((ax n) 0))))
(lex.add.entry '("centimetres" nil (((s eh n) 1) ((t ih) 0) ((m iy) 2) ((t ax z) 0))))
(lex.add.entry '("paler" nil (((p ey) 1) ((l er) 0))))
