// The translation unit orn_test_pch builds its precompiled headers with (cmake/Orn.cmake).
