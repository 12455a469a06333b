#include "SystemErrorText.h"

#include <cerrno>
#include <cstring>

namespace cross {

std::string SystemErrorText(int error) {
    switch (error) {
    case ENOENT: return "нет такого файла или папки";
    case EACCES:
    case EPERM: return "нет прав доступа";
    case ENOSPC: return "на диске нет места";
#ifdef EDQUOT
    case EDQUOT: return "превышена дисковая квота";
#endif
    case EFBIG: return "файл больше, чем допускает система";
    case EROFS: return "файловая система доступна только для чтения";
    case EISDIR: return "это папка";
    case ENOTDIR: return "часть пути не является папкой";
    case ENAMETOOLONG: return "слишком длинное имя";
    case ELOOP: return "слишком много символических ссылок";
    case EIO: return "ошибка ввода-вывода";
    case EMFILE:
    case ENFILE: return "открыто слишком много файлов";
    case ETXTBSY:
    case EBUSY: return "файл занят";
    case ENXIO:
    case ENODEV: return "устройство недоступно";
    case EAGAIN: return "файл сейчас недоступен";
    case EEXIST: return "файл уже существует";
    default: break;
    }
    return std::string(std::strerror(error)) + " (код " + std::to_string(error) + ")";
}

} // namespace cross
