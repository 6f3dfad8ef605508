# An Orca speech server that speaks nothing and writes down every utterance instead, one JSON
# object a line, in the file named by PROJECT1_SPEECH_LOG: what a user of Orca would have heard,
# in order, with whether it cut off what was being said. Orca finds it by its module name, given
# as its speech server factory in the settings that the screen-reader test writes.
import json
import os

from orca import speechserver


class SpeechServer(speechserver.SpeechServer):
    _active = None

    @staticmethod
    def getFactoryName():
        return "Recorder"

    @staticmethod
    def getSpeechServers():
        return [SpeechServer.getSpeechServer()]

    @staticmethod
    def getSpeechServer(info=None):
        if not SpeechServer._active:
            SpeechServer._active = SpeechServer()
        return SpeechServer._active

    @staticmethod
    def shutdownActiveServers():
        if SpeechServer._active:
            SpeechServer._active.shutdown()

    def __init__(self):
        super().__init__()
        self._log = open(os.environ["PROJECT1_SPEECH_LOG"], "a", encoding="utf-8")

    def _write(self, kind, text=None, interrupt=None):
        entry = {"kind": kind}
        if text is not None:
            entry["text"] = text
        if interrupt is not None:
            entry["interrupt"] = bool(interrupt)
        self._log.write(json.dumps(entry, ensure_ascii=False) + "\n")
        self._log.flush()

    def getInfo(self):
        return [self.getFactoryName(), "recorder"]

    def getVoiceFamilies(self):
        return [speechserver.VoiceFamily({speechserver.VoiceFamily.NAME: "recorder",
                                          speechserver.VoiceFamily.LANG: "ru",
                                          speechserver.VoiceFamily.DIALECT: "",
                                          speechserver.VoiceFamily.VARIANT: None})]

    def speak(self, text=None, acss=None, interrupt=True):
        if text:
            self._write("speak", text, interrupt)

    def speakCharacter(self, character, acss=None):
        self._write("character", character)

    def speakKeyEvent(self, event, acss=None):
        self._write("key", event.getKeyName())

    def sayAll(self, utteranceIterator, progressCallback):
        for context, acss in utteranceIterator:
            self._write("speak", context.utterance, False)
            progressCallback(context, speechserver.SayAllContext.COMPLETED)

    def stop(self):
        self._write("stop")

    def shutdown(self):
        self._log.close()
        SpeechServer._active = None

    def reset(self, text=None, acss=None):
        pass

    def updateCapitalizationStyle(self):
        pass

    def updatePunctuationLevel(self):
        pass

    def increaseSpeechRate(self, step=5):
        pass

    def decreaseSpeechRate(self, step=5):
        pass

    def increaseSpeechPitch(self, step=0.5):
        pass

    def decreaseSpeechPitch(self, step=0.5):
        pass

    def increaseSpeechVolume(self, step=0.5):
        pass

    def decreaseSpeechVolume(self, step=0.5):
        pass
