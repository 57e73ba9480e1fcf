RELEASE
t$esTa--*)2FROM TWHSTABLESTAesTa--E//./1:""""""""s;;;;;;;;;;;;;;;;"""""""*"""E//./1:""""""""s;;;;;;;;;;;;;;;;""esTa--*)FRO TMWH/////E///ESTABLESTABL