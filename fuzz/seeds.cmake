# Seeds the build makes with the command-line tools of ffmpeg and ImageMagick:
# small valid files of each variant, from which the fuzzer mutates.
find_program(FUZZ_FFMPEG ffmpeg REQUIRED)
find_program(FUZZ_CONVERT convert REQUIRED)
set(fuzz_ffmpeg ${FUZZ_FFMPEG} -nostdin -hide_banner -loglevel error -y)
set(fuzz_seed_root ${CMAKE_CURRENT_BINARY_DIR}/seeds)

# Waves: each encoding the course reads, mono and stereo, a tenth of a second.
set(seeds)
foreach(codec IN ITEMS pcm_u8 pcm_s16le adpcm_ima_wav adpcm_ms)
  foreach(channels IN ITEMS 1 2)
    set(seed ${fuzz_seed_root}/wave_file_fuzz/${codec}_${channels}.wav)
    add_custom_command(OUTPUT ${seed}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${fuzz_seed_root}/wave_file_fuzz
      COMMAND ${fuzz_ffmpeg} -f lavfi -i "sine=frequency=500:sample_rate=8000:duration=0.1"
              -ac ${channels} -c:a ${codec} -block_size 64 ${seed}
      VERBATIM)
    list(APPEND seeds ${seed})
  endforeach()
endforeach()
add_custom_target(wave_file_fuzz_seeds DEPENDS ${seeds})

# Each variant: the file, (the format,) then its options, by spaces.
# Pictures: every bitmap header and depth, run-length 4 and 8, bit fields,
# top-down, and PNGs of each colour type, interlaced too; 12 x 5 pixels.
set(seeds)
set(picture "${CMAKE_CURRENT_SOURCE_DIR}/seeds/picture.txt")
set(picture_variants
  "mono1.bmp|BMP3:|-monochrome -compress None"
  "palette4.bmp|BMP3:|-type Palette -colors 16 -compress None"
  "palette8.bmp|BMP3:|-type Palette -compress None"
  "rle8.bmp|BMP3:|-type Palette -compress RLE"
  "true24.bmp|BMP3:|-type TrueColor"
  "v5_32.bmp|BMP:|-type TrueColorAlpha"
  "core24.bmp|BMP2:|-type TrueColor"
  "core8.bmp|BMP2:|-type Palette"
  "rgb565.bmp|BMP:|-define bmp:subtype=RGB565"
  "topdown24.bmp|BMP3:|-type TrueColor -flip -define bmp:top-down=true"
  "gray1.png|PNG:|-type Bilevel"
  "palette.png|PNG8:|-type Palette"
  "rgb.png|PNG24:|-type TrueColor"
  "rgba.png|PNG32:|-type TrueColorAlpha"
  "gray16.png|PNG48:|-colorspace Gray -depth 16"
  "interlaced.png|PNG24:|-interlace PNG")
foreach(variant IN LISTS picture_variants)
  string(REPLACE "|" ";" fields "${variant}")
  list(POP_FRONT fields file format)
  separate_arguments(fields UNIX_COMMAND "${fields}")
  set(seed ${fuzz_seed_root}/picture_fuzz/${file})
  add_custom_command(OUTPUT ${seed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${fuzz_seed_root}/picture_fuzz
    COMMAND ${FUZZ_CONVERT} ${picture} ${fields} ${format}${seed}
    DEPENDS ${picture}
    VERBATIM)
  list(APPEND seeds ${seed})
endforeach()
add_custom_target(picture_fuzz_seeds DEPENDS ${seeds})

# Media: tiny clips of each legacy picture and sound format, and a wave.
set(seeds)
set(pictures "testsrc=size=16x16:rate=5:duration=0.6")
set(sound "sine=frequency=300:sample_rate=8000:duration=0.6")
set(media_variants
  "cinepak_pcm8.avi|-c:v cinepak -c:a pcm_u8"
  "msvideo1_ima.avi|-c:v msvideo1 -c:a adpcm_ima_wav"
  "mpeg4_msadpcm.avi|-c:v mpeg4 -c:a adpcm_ms"
  "mpeg4_silent.avi|-c:v mpeg4 -an"
  "sound.wav|-vn -c:a pcm_s16le")
foreach(variant IN LISTS media_variants)
  string(REPLACE "|" ";" fields "${variant}")
  list(POP_FRONT fields file)
  separate_arguments(fields UNIX_COMMAND "${fields}")
  set(seed ${fuzz_seed_root}/media_fuzz/${file})
  add_custom_command(OUTPUT ${seed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${fuzz_seed_root}/media_fuzz
    COMMAND ${fuzz_ffmpeg} -f lavfi -i "${pictures}" -f lavfi -i "${sound}" ${fields} -fflags +bitexact ${seed}
    VERBATIM)
  list(APPEND seeds ${seed})
endforeach()
add_custom_target(media_fuzz_seeds DEPENDS ${seeds})
